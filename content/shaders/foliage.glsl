// Leaves that sway, take the map's tint, and brown and thin out as their body burns.
property float _BurnProgress = 0.0;
property vec4 _LeafTint = vec4(1.0, 1.0, 1.0, 1.0);
property float _SwayIntensity = 1.0;
property float _SwaySpeed = 1.0;

vec4 Shade() {
  vec2 q = QuadPosition();
  float reach = q.y * q.y;
  float phase = WorldPosition().x * 0.6;
  float sway = sin(Time() * _SwaySpeed * 1.7 + phase) + 0.4 * sin(Time() * _SwaySpeed * 4.1 + phase * 3.0);
  vec4 color = TexelAt(q + vec2(sway * 0.012 * _SwayIntensity * reach, 0.0)) * Color();
  color.rgb *= _LeafTint.rgb;
  if (_BurnProgress <= 0.0) return color;
  float holes = Noise(LocalPosition() * 4.0);
  color.rgb = mix(color.rgb, color.rgb * vec3(1.1, 0.65, 0.3), Saturate(_BurnProgress * 2.5));
  color.rgb = mix(color.rgb, vec3(0.09, 0.07, 0.05), Saturate(_BurnProgress * 2.2 - 0.6 - holes * 0.5));
  color.a *= step(Saturate((_BurnProgress - 0.45) * 2.0), holes);
  return color;
}
