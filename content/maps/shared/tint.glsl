// The heat and cold tints: the picture takes the colour and loses some of its own.
property vec3 _TintColour = vec3(1.0, 0.55, 0.3);
property float _TintSaturation = 0.8;

vec3 Effect(vec3 color, vec2 uv) {
  vec3 grey = vec3(Luminance(color));
  vec3 washed = mix(grey, color, _TintSaturation);
  return washed * _TintColour;
}
