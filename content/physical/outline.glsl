// A line around the sprite's opaque pixels, equally wide at every zoom.
#pragma margin 3

property vec4 _Line = vec4(1.0);
property float _Fill = 0.0;

const float kWidth = 2.0;  // screen pixels

vec4 Shade() {
  vec2 here = QuadPosition();
  vec2 reach = QuadPixel() * kWidth;
  float near = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) near = max(near, TexelAt(here + vec2(x, y) * reach).a);

  // Glass and other faint pixels count as solid.
  float inside = Saturate(TexelAt(here).a * 4.0);
  return vec4(_Line.rgb, _Line.a * mix(Saturate(near * 4.0), _Fill, inside));
}
