// A sprite on a stretched object: its rim keeps its width, and its middle repeats.

property vec2 _ObjectScale = vec2(1.0, 1.0);
property vec2 _Rim = vec2(2.0, 2.0);  // texels

vec4 Shade() {
  vec2 size = SpriteSize();
  vec2 stretched = size * _ObjectScale;
  vec2 rim = min(_Rim, min(size * 0.45, stretched * 0.5));
  vec2 here = QuadPosition() * stretched;

  vec2 texel = rim + mod(here - rim, size - 2.0 * rim);
  texel = mix(texel, here, step(here, rim));
  texel = mix(texel, here - stretched + size, step(stretched - rim, here));
  return TexelAt((floor(min(texel, size - 0.5)) + 0.5) / size) * Color();
}
