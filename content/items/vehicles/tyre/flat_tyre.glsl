// A flat tyre: `_Direction` is its sag, toward where it rests, in its own units. The rim nearest the ground is
// pressed in by that much and the sides bulge out, fading to nothing at the hub.
property vec4 _Direction = vec4(0.0);

vec4 Shade() {
  vec2 size = SpriteSize() / 35.0;
  vec2 sag = _Direction.xy / size;
  float amount = length(sag);
  if (amount < 0.0001) return Texel() * Color();
  vec2 toward = sag / amount;
  vec2 across = vec2(-toward.y, toward.x);
  vec2 p = QuadPosition() - 0.5;
  float along = dot(p, toward);
  float side = dot(p, across);
  float share = clamp(along * 2.0, 0.0, 1.0);
  float squash = amount * share * share;
  vec2 source = toward * (along + squash) + across * side * (1.0 - 1.5 * squash);
  return TexelAt(source + 0.5) * Color();
}
