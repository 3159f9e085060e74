// A camera's tint: the whole picture is multiplied by one colour, white leaving it as it is.
property vec4 _ScreenTint = vec4(1.0, 1.0, 1.0, 1.0);

vec3 Effect(vec3 color, vec2 uv) {
  return color * _ScreenTint.rgb;
}
