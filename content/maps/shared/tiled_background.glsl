// A picture repeated `_Tilling` times across its sprite, behind the whole map.
property float _Tilling = 1.0;

vec4 Shade() {
  vec2 repeated = fract(QuadPosition() * _Tilling * vec2(QuadSize().x / max(QuadSize().y, 1.0), 1.0));
  return TexelAt(repeated) * Color();
}
