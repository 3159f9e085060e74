// A ball of burning gas: white hot at first, then cooling from the rim inwards until it is soot.
// Leave the particle unturned. Its colour tints the fire.

vec3 BlastColor(float heat) {
  vec3 color = mix(vec3(0.42, 0.07, 0.02), vec3(1.0, 0.3, 0.03), smoothstep(0.0, 0.3, heat));
  color = mix(color, vec3(1.25, 0.76, 0.1), smoothstep(0.3, 0.62, heat));
  return mix(color, vec3(1.7, 1.5, 0.9), smoothstep(0.62, 1.0, heat));
}

vec4 Shade() {
  vec2 p = ArtPosition();
  vec2 flow = vec2(Seed() * 97.0, Seed() * 31.0 - Life() * 1.3);
  float billows = Noise(p * 2.1 + flow);
  float lumps = billows * 0.62 + Noise(p * 4.7 - flow) * 0.26 + Noise(p * 10.0 + flow) * 0.12;
  float density = 1.0 - length(p) - (1.0 - lumps) * (0.42 + Life() * Life() * 0.75);
  float cover = smoothstep(0.0, 0.02 + Life() * Life() * 0.3, density);

  float heat = 0.22 + density * 0.85 + lumps * 0.85 - pow(Life(), 0.8) * 1.75;
  vec3 soot = vec3(0.17, 0.155, 0.155) * (0.6 + dot(p, vec2(-0.16, 0.3)) + floor(lumps * 6.0) * 0.14);
  vec3 fire = BlastColor(floor(Saturate(heat) * 6.99) / 6.0) * Color().rgb;
  return vec4(mix(soot, fire, smoothstep(-0.1, 0.04, heat)), cover * Color().a);
}
