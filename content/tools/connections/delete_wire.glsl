// Creeping red stripes, whatever the wire's own colour.
vec4 Shade() {
  float stripe = smoothstep(-0.4, 0.4, sin(Custom().y * 30.0 + QuadPosition().y * 2.0 - RealTime() * 9.0));
  return vec4(mix(vec3(0.85, 0.08, 0.06), vec3(1.3, 0.35, 0.25), stripe), Color().a);
}
