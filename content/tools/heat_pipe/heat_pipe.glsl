// A copper pipe in a ribbed steel jacket. `_Progress` (0 to 1) makes it glow, from the middle of the pipe out.
property float _Progress = 0.0;

vec4 Shade() {
  vec4 color = Texel() * Color();
  float across = abs(QuadPosition().y * 2.0 - 1.0);
  vec3 heat = mix(vec3(0.5, 0.03, 0.0), vec3(1.6, 0.32, 0.04), smoothstep(0.1, 0.45, _Progress));
  heat = mix(heat, vec3(3.0, 2.1, 1.1), smoothstep(0.55, 1.0, _Progress));
  float glow = smoothstep(0.05, 0.3, _Progress) * (1.0 - 0.45 * across * across);
  color.rgb = mix(color.rgb, heat * (0.6 + 0.5 * Luminance(color.rgb)), glow);
  return color;
}
