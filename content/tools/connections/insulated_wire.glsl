// A glossy sheath, whose sheen keeps even a black wire in sight.
vec4 Shade() {
  float sheen = smoothstep(0.35, 0.0, abs(QuadPosition().y - 0.7));
  return vec4(Color().rgb + vec3(0.2, 0.22, 0.27) * sheen, Color().a);
}
