// A machine's own sprite whose lamps light up: the layer "lit" beside the sprite holds the lamps as they
// shine, which "_GlowIntensity" blends in from 0 (dark) to 1 (lit, brighter than white so that they bloom).
property float _GlowIntensity = 0.0;
property float _LampBoost = 2.4;

const float kLampLayerGap = 4.0;

vec4 Shade() {
  vec4 body = Texel() * Color();
  vec4 lamp = TexelShifted(vec2(round(SpriteSize().x) + kLampLayerGap, 0.0));
  body.rgb = mix(body.rgb, lamp.rgb * _LampBoost, lamp.a * Saturate(_GlowIntensity));
  return body;
}
