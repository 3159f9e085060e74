// A machine with a charge meter. The layer beside its sprite marks the meter: its texels light up in the
// order of their red value as "_Progress" rises from 0 to 1.
property float _Progress = 0.0;
property vec3 _FillLight = vec3(0.45, 2.4, 1.1);

const float kLayerGap = 4.0;

vec4 Shade() {
  vec4 body = Texel() * Color();
  vec4 meter = TexelShifted(vec2(round(SpriteSize().x) + kLayerGap, 0.0));
  float lit = meter.a * step(meter.r * 0.98 + 0.01, _Progress);
  body.rgb = mix(body.rgb, _FillLight * (0.7 + 0.3 * meter.g), lit);
  return body;
}
