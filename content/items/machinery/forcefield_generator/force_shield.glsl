// A dome of force: a thin rim, a faint hexagonal weave that drifts, and a ring that runs out from each hit.
// `_HitPos` holds the hits in the shield's own units and their ages in seconds.
property vec4 _HitPos[];

const float kRadius = 2.6;
const float kRippleSpeed = 3.0;  // units a second
const float kRippleLife = 0.9;   // seconds
const float kBase = -0.46;       // the bottom of the generator, below the emitter
const float kBrightness = 1.1;

float ForceShieldWeave(vec2 p) {
  vec2 q = vec2(p.x * 1.1547, p.y + p.x * 0.57735) * 3.0;
  vec2 cell = fract(q) - 0.5;
  return smoothstep(0.38, 0.5, max(abs(cell.x), abs(cell.y)));
}

vec4 Shade() {
  vec2 p = LocalPosition();
  float r = length(p) / kRadius;
  if (r > 1.0) return vec4(0.0);
  float rim = smoothstep(0.82, 0.99, r) * (1.0 - smoothstep(0.99, 1.0, r));
  float weave = ForceShieldWeave(p + vec2(0.0, Time() * 0.05)) * 0.3 * r * r;
  float ripple = 0.0;
  for (int i = 0; i < _HitPosLength; i++) {
    vec4 hit = _HitPos(i);
    if (hit.z > kRippleLife) continue;
    float front = hit.z * kRippleSpeed;
    float d = length(p - hit.xy);
    float band = 1.0 - smoothstep(0.0, 0.35, abs(d - front));
    ripple += band * (1.0 - hit.z / kRippleLife) * 1.6;
    ripple += (1.0 - smoothstep(0.0, 0.5, d)) * (1.0 - smoothstep(0.0, 0.25, hit.z)) * 2.0;
  }
  float shimmer = 0.85 + 0.15 * Noise(p * 2.0 + Time() * 0.6);
  float glow = (rim * 1.3 + weave + 0.08) * shimmer + ripple * (0.4 + 0.6 * r);
  // The dome stands on the generator's base; what would lie under it is not drawn.
  glow *= smoothstep(kBase - 0.25, kBase, p.y);
  return vec4(Color().rgb * glow * kBrightness, Color().a * Saturate(glow));
}
