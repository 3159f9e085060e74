// Drains the colour: the picture moves toward its luminance, weighed by "_Color", as far as "_Blend" says.
property float _Blend = 0.5;
property vec4 _Color = vec4(0.2126729, 0.7151522, 0.072175, 1.0);

vec3 Effect(vec3 color, vec2 uv) {
  vec3 grey = vec3(dot(color, _Color.rgb));
  return mix(color, grey, clamp(_Blend, 0.0, 1.0));
}
