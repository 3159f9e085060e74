// Paints a mark in the pixels of the object that it is on, whatever its size. Custom() is where the mark starts
// among those pixels, and how many it covers.

vec4 Shade() {
  vec2 start = Custom().xy, size = Custom().zw;
  vec2 position = (floor(start + QuadPosition() * size) + 0.5 - start) / size;
  vec4 texel = TexelAt(clamp(position, 0.0, 1.0));
  // A few steps of opacity keep the edges crisp.
  texel.a = floor(texel.a * 4.0 + 0.5) / 4.0;
  return texel * Color();
}
