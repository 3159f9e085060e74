// Teeth that run forwards along the top of the bar and back along the bottom.
property float _Position = 0.0;

vec4 Shade() {
  vec4 color = Texel() * Color();
  vec2 texel = floor(QuadPosition() * SpriteSize());
  float way = texel.y >= 6.0 ? 1.0 : -1.0;
  float link = fract((texel.x - way * floor(_Position * 23.0)) / 3.0 + 0.1);
  return vec4(color.rgb * (link < 0.33 ? 1.2 : 0.3), color.a);
}
