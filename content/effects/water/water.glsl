// Water that shows its temperature: clear grey-green when mild, pale and solid as ice below freezing,
// and milky and stirring as it nears the boil. Set per renderer by the water body.

property float _Temperature = 18.0;

vec4 Shade() {
  vec4 color = Texel() * Color();
  vec2 p = WorldPosition();
  float t = _Temperature;

  // Ripples of light drift across the body.
  float ripple = Noise(p * vec2(0.9, 2.2) + vec2(Time() * 0.35, 0.0)) * Noise(p * 1.7 - vec2(0.0, Time() * 0.2));
  color.rgb += vec3(0.06, 0.09, 0.08) * ripple;

  float cool = Saturate(1.0 - t / 12.0);
  color.rgb = mix(color.rgb, vec3(0.42, 0.56, 0.6), cool * 0.35);

  float heat = Saturate((t - 35.0) / 65.0);
  float stir = Noise(p * 3.0 + vec2(0.0, -Time() * (1.0 + 3.0 * heat)));
  color.rgb = mix(color.rgb, vec3(0.74, 0.8, 0.78), heat * (0.35 + 0.25 * stir));
  color.a = mix(color.a, min(color.a + 0.15, 1.0), heat);

  if (t < 0.0) {
    float frost = Noise(p * 2.3) * 0.6 + Noise(p * 7.0) * 0.4;
    color.rgb = mix(vec3(0.72, 0.84, 0.88), vec3(0.9, 0.96, 0.98), frost);
    color.a = max(color.a, 0.45);
  }
  return color;
}
