// Streaks of rain over the whole map, in the world's space so that they hold still under a moving view.
property float _Density = 0.0;
property float _Speed = 22.0;
// The scene's wind, as its zones push particles: units per second squared.
uniform vec4 _Wind;

// One sheet of drops in columns `1 / scale` units wide; a drop falls `speed` units a second.
float RainLayer(vec2 world, float scale, float speed, float slant) {
  vec2 p = world * scale;
  p.x += p.y * slant;
  float column = floor(p.x);
  float drop = Hash(vec2(column, scale));
  float y = fract((world.y + Time() * speed) / 7.0 + drop);
  float streak = smoothstep(0.0, 0.02, y) * (1.0 - smoothstep(0.02, 0.12, y));
  float across = 1.0 - abs(fract(p.x) - 0.5) * 2.0;
  return streak * smoothstep(0.75, 1.0, across) * step(drop, 0.6);
}

vec4 Shade() {
  vec2 world = WorldPosition();
  float slant = 0.12 - clamp(_Wind.x * 0.05, -0.4, 0.4);
  float near = RainLayer(world, 4.0, _Speed, slant);
  float far = RainLayer(world + 7.3, 7.0, _Speed * 0.8, slant);
  float amount = (near * 0.8 + far * 0.4) * _Density;
  // Most of the picture lies between the drops: leave it as it is.
  if (amount <= 0.002) discard;
  return vec4(Color().rgb, Color().a * amount);
}
