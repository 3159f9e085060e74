// A sheet of liquid that spreads, tears into strings and gobs, and is gone. It is lit from above.

float Thickness(vec2 p) {
  vec2 shift = vec2(Seed() * 91.0, Seed() * 47.0);
  float lumps = Noise(p * 2.6 + shift) * 0.65 + Noise(p * 6.0 - shift) * 0.35;
  float body = 1.0 - dot(p, p);
  return body * mix(0.7, lumps * 1.5, 0.55 + 0.45 * Life()) - mix(0.2, 0.85, Life() * Life());
}

vec4 Shade() {
  vec2 p = ArtPosition();
  vec2 upwards = dFdy(QuadPosition()) / max(length(dFdy(WorldPosition())), 1e-6) * 2.0 / kArtPixelsPerUnit;
  float thickness = Thickness(p);
  float light = thickness > 0.38 ? 0.72 : 0.95;
  if (Thickness(p - upwards) < 0.0) light = 0.6;
  if (Thickness(p + upwards) < 0.0) light = 1.3;
  return vec4(Color().rgb * light, min(Color().a, 1.0) * step(0.0, thickness));
}
