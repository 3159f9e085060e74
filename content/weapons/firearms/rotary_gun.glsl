property float _Rotation = 0.0;
property float _Progress = 0.0;

// The barrels are the right half of the sprite.
vec4 Shade() {
  vec4 color = Texel() * Color();
  vec2 texel = floor(QuadPosition() * SpriteSize());
  float barrels = step(0.5, QuadPosition().x);
  color.rgb *= 1.0 + 0.35 * barrels * sin((texel.y / 3.0 + _Rotation * 2.0) * 6.2832);
  color.rgb += vec3(2.4, 0.55, 0.1) * _Progress * smoothstep(0.4, 1.0, QuadPosition().x);
  return color;
}
