// A strip that lights green from the left as far as `_Offset` (0 closed, 1 open), and stays a dim red beyond.
property float _Offset = 0.0;

vec4 Shade() {
  vec4 texel = Texel();
  float x = QuadPosition().x;
  float lit = step(x, _Offset);
  vec3 open = vec3(0.25, 1.3, 0.4);
  vec3 shut = vec3(0.45, 0.08, 0.06);
  return vec4(mix(shut, open, lit) * (0.6 + 0.4 * Luminance(texel.rgb)), texel.a * Color().a);
}
