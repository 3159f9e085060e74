// A syringe's barrel, filled from the needle's end. `_LiquidColour` is the colour of the contents and its alpha
// the fill level, 0 to 1; `_Direction` is 1 while it pushes, -1 while it pulls and 0 while it is idle. The
// sprite's layer "liquid" marks the inside of the barrel, its red running from 0 at the needle to 1 at the plunger,
// and its green the row along which the plunger's rod follows the stopper in.
property vec4 _LiquidColour = vec4(0.0);
property float _Direction = 0.0;

const vec3 kStopper = vec3(0.17, 0.15, 0.18);
const vec3 kRod = vec3(0.24, 0.27, 0.33);
const float kStopperWidth = 0.09;

vec4 Shade() {
  vec4 glass = Texel() * Color();
  vec4 inside = TexelShifted(vec2(round(SpriteSize().x) + 4.0, 0.0));
  float level = _LiquidColour.a;
  if (inside.a < 0.5) return glass;
  if (inside.r > level + kStopperWidth) return inside.g > 0.5 ? vec4(mix(kRod, glass.rgb, 0.15) * Color().rgb, Color().a) : glass;
  if (inside.r > level) return vec4(kStopper * Color().rgb, Color().a);

  // The barrel's shading shows through, and a faint ripple runs the way the liquid goes.
  vec3 liquid = _LiquidColour.rgb * (0.7 + 0.5 * Luminance(glass.rgb));
  float ripple = fract(inside.r * 2.5 + _Direction * Time() * 1.5);
  liquid *= 1.0 + 0.15 * abs(_Direction) * step(ripple, 0.2);
  return vec4(mix(liquid, glass.rgb, 0.2) * Color().rgb, Color().a);
}
