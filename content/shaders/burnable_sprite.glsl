// Wood that chars as it burns: dark blotches first, then coal all over, with the odd ember in the cracks.
property float _BurnProgress = 0.0;

vec4 Shade() {
  vec4 color = Texel() * Color();
  if (_BurnProgress <= 0.0) return color;
  vec2 place = LocalPosition();
  float blotches = Noise(place * 5.0);
  float charring = Saturate(_BurnProgress * 1.8 - blotches * 0.8);
  color.rgb = mix(color.rgb, vec3(0.08, 0.065, 0.055), charring);
  float crack = Saturate(1.0 - abs(Noise(place * 14.0) - 0.5) * 12.0);
  float embers = crack * Saturate((_BurnProgress - 0.35) * 3.0) * (1.0 - Saturate((_BurnProgress - 0.9) * 10.0));
  color.rgb += vec3(1.3, 0.35, 0.05) * embers * (0.6 + 0.4 * sin(Time() * 3.0 + blotches * 9.0));
  return color;
}
