// A tongue of fire that points up and burns away with age. The particle's colour tints it.

vec3 FireColor(float heat) {
  vec3 color = mix(vec3(0.6, 0.1, 0.01), vec3(0.95, 0.36, 0.02), smoothstep(0.0, 0.25, heat));
  color = mix(color, vec3(1.05, 0.72, 0.08), smoothstep(0.25, 0.55, heat));
  return mix(color, vec3(1.25, 1.15, 0.55), smoothstep(0.55, 1.0, heat));
}

vec4 Shade() {
  vec2 p = ArtPosition();
  float height = p.y * 0.5 + 0.5;
  vec2 flow = vec2(Seed() * 97.0, -Age() * 5.0);
  float sway = Noise(vec2(p.x * 0.8, p.y * 1.7) + flow) - 0.5;
  float grain = Noise(vec2(p.x * 3.2, p.y * 2.6) + flow * 1.6);

  vec2 drop = vec2((p.x + sway * height * 1.3) / mix(1.1, 0.3, height), (p.y + 0.4) / (p.y > -0.4 ? 1.4 : 0.6));
  float heat = (1.0 - length(drop)) * (0.45 + grain * 1.25) - Life() * Life() * 0.75 - (1.0 - grain) * 0.12;
  float cover = smoothstep(0.0, 0.1, heat);
  heat = floor(Saturate(heat * (1.35 - Life() * 0.6)) * 5.99) / 5.0;

  // A flame is rooted in what burns, and has no lower edge until it lifts off.
  cover *= smoothstep(-1.0, -0.55, p.y + Life() * 0.5);

  // Partly hiding what is behind keeps many flames from adding up to white.
  return vec4(FireColor(heat) * Color().rgb * 0.85, 0.5 + heat * 0.2) * cover * Color().a;
}
