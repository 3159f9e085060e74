// Leaves that sway with the wind, take the map's tint and char as they burn. The map sets the tint and the
// sway on the shared material; the fire sets the burn on each renderer.
property float _BurnProgress = 0.0;
property vec4 _LeafTint = vec4(0.58, 0.48, 0.29, 1.0);
property float _SwayIntensity = 0.01;
property float _SwaySpeed = 1.0;

// The map's default tint leaves the painted colours nearly as they are.
const vec3 kNeutralTint = vec3(0.58, 0.48, 0.29);

vec4 Shade() {
  vec2 world = WorldPosition();
  // The top moves, the foot stays. The shift is in texels, so that a strip that repeats sways as one does.
  float height = QuadPosition().y;
  float sway = sin(Time() * _SwaySpeed * 2.0 + world.x * 0.7) + 0.4 * sin(Time() * _SwaySpeed * 3.7 + world.x);
  float shift = sway * _SwayIntensity * SpriteSize().x * height * height;
  vec4 color = TexelShifted(vec2(floor(shift + 0.5), 0.0)) * Color();
  vec3 tint = mix(vec3(1.0), _LeafTint.rgb / kNeutralTint, 0.5);
  color.rgb *= tint;
  vec3 charred = vec3(0.09, 0.07, 0.06) + vec3(0.5, 0.16, 0.02) * step(0.5, Hash(floor(world * 35.0))) * 0.4;
  color.rgb = mix(color.rgb, charred, Saturate(_BurnProgress * 1.4));
  color.a *= 1.0 - smoothstep(0.7, 1.0, _BurnProgress);
  return color;
}
