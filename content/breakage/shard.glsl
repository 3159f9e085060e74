// One shard of a sprite. The colour is no tint: red and green are the start and the length of the shard's range
// in the mask, and blue is its brightness.

uniform sampler2D _ShardIDMask;
property vec4 _AtlasTransform = vec4(0.0, 0.0, 1.0, 1.0);

float InShard(vec2 texel) {
  float id = Nearest(_ShardIDMask, clamp((texel + 0.5) / SpriteSize(), 0.001, 0.999)).r;
  return step(Color().r, id) * step(id, Color().r + Color().g);
}

vec4 Shade() {
  vec2 texel = floor((Uv() - _AtlasTransform.xy) / _AtlasTransform.zw * SpriteSize());
  vec4 color = Texel();
  // The broken edges catch the light from the top left.
  float rim = 1.0 - InShard(texel + vec2(-1.0, 0.0)) * InShard(texel + vec2(0.0, 1.0));
  color.rgb *= Color().b * (1.0 + 0.2 * rim);
  color.a = Saturate(color.a * (1.0 + rim)) * InShard(texel);
  return color;
}
