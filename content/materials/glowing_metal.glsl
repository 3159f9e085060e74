// Metal that glows as it heats: dull red, then orange, then a yellow white that blooms. `_Progress` runs from 0
// (cold) to 1 (as hot as the glow goes), and is already the square of the share of the temperature.
property float _Progress = 0.0;

vec3 GlowingMetalColour(float progress) {
  vec3 colour = mix(vec3(0.4, 0.02, 0.0), vec3(1.2, 0.16, 0.02), smoothstep(0.15, 0.4, progress));
  colour = mix(colour, vec3(1.9, 0.75, 0.1), smoothstep(0.4, 0.7, progress));
  return mix(colour, vec3(2.5, 1.9, 1.1), smoothstep(0.7, 1.0, progress));
}

vec4 Shade() {
  vec4 color = Texel() * Color();
  float glow = smoothstep(0.12, 0.32, _Progress);
  // Shading and rivets stay readable: light parts glow more than dark ones.
  float relief = 0.3 + 0.95 * Luminance(color.rgb);
  float shimmer = 1.0 + 0.08 * (Noise(WorldPosition() * 3.0 + Time() * 0.7) - 0.5);
  color.rgb = mix(color.rgb, GlowingMetalColour(_Progress) * relief * shimmer, glow);
  return color;
}
