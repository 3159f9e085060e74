// Molten rock under a drifting, cracked crust, hottest just under the surface. Above 1 it blooms.
property float _Flow = 1.0;

vec4 Shade() {
  vec2 place = WorldPosition();
  float t = Time() * _Flow;
  float slow = Noise(place * 0.9 + vec2(t * 0.10, t * 0.02));
  float fast = Noise(place * 2.6 - vec2(t * 0.06, -t * 0.14));
  float heat = Saturate(slow * 0.7 + fast * 0.4 - 0.12);
  float veins = Saturate(1.0 - abs(fast - 0.5) * 9.0) * 0.6;
  vec3 crust = vec3(0.16, 0.04, 0.03);
  vec3 molten = vec3(1.35, 0.36, 0.06);
  vec3 color = mix(crust, molten, Saturate(smoothstep(0.42, 0.8, heat) + veins));
  float depth = 1.0 - QuadPosition().y;
  color *= 1.0 - 0.45 * Saturate(depth * 1.2);
  float surface = smoothstep(0.95, 1.0, QuadPosition().y);
  color = mix(color, vec3(1.9, 0.8, 0.18), surface * (0.5 + 0.5 * fast));
  return vec4(color, 1.0) * Color();
}
