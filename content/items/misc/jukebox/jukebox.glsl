// The jukebox's own sprite: the bars of its window rise with "_MusicVolume", each column at its own pace.
// The layer "bars" beside the sprite gives, in red, the height of each texel within its bar.
property float _MusicVolume = 0.0;

const float kLayerGap = 4.0;
const float kColumnWidth = 3.0;

vec4 Shade() {
  vec4 body = Texel() * Color();
  vec4 bar = TexelShifted(vec2(round(SpriteSize().x) + kLayerGap, 0.0));
  float column = floor(QuadPosition().x * SpriteSize().x / kColumnWidth);
  float reach = sqrt(max(_MusicVolume, 0.0)) * (0.45 + 0.55 * Noise(vec2(column * 1.7, Time() * 7.0)));
  float lit = bar.a * step(bar.r * 0.98 + 0.01, reach);
  vec3 colour = mix(vec3(0.4, 2.4, 0.9), vec3(2.6, 0.6, 0.5), bar.r);
  body.rgb = mix(body.rgb, colour, lit);
  return body;
}
