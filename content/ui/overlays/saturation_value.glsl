// One hue, with saturation to the right and value upwards.
property float _Hue = 0.0;

vec4 Shade() {
  vec2 at = QuadPosition();
  return vec4(mix(vec3(1.0), PureHue(_Hue), at.x) * at.y, 1.0) * Color();
}
