// A faintly filled circle with a dashed rim that is equally thin at any size.

vec4 Shade() {
  vec2 p = QuadPosition() * 2.0 - 1.0;
  float pixelsInside = (1.0 - length(p)) / (2.0 * QuadPixel().x);
  float rim = Saturate(1.5 - abs(pixelsInside - 1.5)) * step(0.0, sin(atan(p.y, p.x) * 64.0) + 0.4);
  return vec4(Color().rgb, Color().a * max(rim, 0.06 * Saturate(pixelsInside)));
}
