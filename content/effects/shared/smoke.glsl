// A billow that is lit from above and frays with age. Leave the particle unturned.

vec4 Shade() {
  vec2 p = ArtPosition();
  vec2 flow = vec2(Seed() * 97.0, Seed() * 31.0 - Age() * 0.6);
  float lumps = Noise(p * 1.9 + flow) * 0.68 + Noise(p * 4.4 - flow) * 0.32;
  float density = 1.0 - length(p) - (1.0 - lumps) * (0.5 + Life() * 0.45);
  float light = 0.8 + dot(p, vec2(-0.16, 0.3)) + lumps * 0.4;
  return vec4(Color().rgb * light, Color().a * smoothstep(0.0, 0.25 + Life() * 0.3, density));
}
