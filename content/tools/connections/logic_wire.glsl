// A sheath in the colour of its channel. Its chevrons point the way that signals go, and it flashes as one passes.
property vec3 _GlowColour = vec3(1.0, 11.0, 0.0);
property float _Timestamp = -1000.0;  // game time of the last signal
property float _Banding = 0.0;        // 1 adds the pale bands of a wire that can break

vec4 Shade() {
  float along = Custom().y;
  float across = abs(QuadPosition().y * 2.0 - 1.0);
  vec3 hue = _GlowColour / max(max(_GlowColour.r, _GlowColour.g), max(_GlowColour.b, 0.001));

  float chevron = 1.0 - fract(along * 4.0 + across * 0.15);
  vec3 sheath = (hue * 0.62 + 0.24) * mix(1.1, 0.55, chevron) * (1.0 - 0.35 * across * across);
  sheath = mix(sheath, vec3(0.8), _Banding * step(0.75, fract(along * 4.0)));

  float age = max(Time() - _Timestamp, 0.0);
  float pulse = exp(-age * mix(16.0, 9.0, Custom().x));
  return vec4(sheath * Color().rgb + _GlowColour * pulse * 0.4, Color().a);
}
