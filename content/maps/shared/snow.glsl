// Flakes drifting down over the whole map.
property float _Density = 0.0;
// The scene's wind, as its zones push particles: units per second squared.
uniform vec4 _Wind;

float Flakes(vec2 world, float scale, float speed) {
  vec2 p = world * scale;
  p.y += Time() * speed * scale;
  p.x -= Time() * clamp(_Wind.x, -6.0, 6.0) * 0.4 * scale;
  p.x += sin(p.y * 0.35 + Time() * 0.7) * 0.6;
  vec2 cell = floor(p);
  vec2 at = fract(p) - 0.5;
  float present = step(Hash(cell), 0.3);
  vec2 offset = vec2(Hash(cell + 3.1), Hash(cell + 7.7)) * 0.6 - 0.3;
  float d = length(at - offset);
  return present * (1.0 - smoothstep(0.06, 0.14, d));
}

vec4 Shade() {
  vec2 world = WorldPosition();
  float amount = (Flakes(world, 2.0, 0.9) + Flakes(world + 11.0, 3.5, 0.6) * 0.6) * _Density;
  return vec4(Color().rgb, Color().a * Saturate(amount));
}
