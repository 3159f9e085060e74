// A mirror whose face clears as it is charged: "_Progress" is its charge, and at 0.67 beams pass. The
// layer beside its sprite marks the face.
property float _Progress = 0.0;
property vec4 _Clear = vec4(0.55, 0.85, 1.0, 0.28);

const float kLayerGap = 4.0;
const float kClearCharge = 0.67;

vec4 Shade() {
  vec4 body = Texel() * Color();
  float face = TexelShifted(vec2(round(SpriteSize().x) + kLayerGap, 0.0)).a;
  float clear = face * smoothstep(0.0, kClearCharge, _Progress);
  float shimmer = 0.85 + 0.15 * Noise(WorldPosition() * 6.0 + Time() * 2.0);
  return mix(body, vec4(_Clear.rgb * shimmer, _Clear.a * body.a), clear);
}
