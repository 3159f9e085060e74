// Banks of mist that roll slowly along the ground.
property float _Density = 0.0;

vec4 Shade() {
  vec2 world = WorldPosition();
  float roll = Noise(world * vec2(0.04, 0.09) + vec2(Time() * 0.03, 0.0));
  float detail = Noise(world * vec2(0.12, 0.2) - vec2(Time() * 0.05, 0.0));
  float low = 1.0 - Saturate(QuadPosition().y * 1.6);
  float amount = (0.45 + 0.35 * roll + 0.2 * detail) * (0.45 + 0.55 * low) * _Density;
  return vec4(Color().rgb, Color().a * Saturate(amount));
}
