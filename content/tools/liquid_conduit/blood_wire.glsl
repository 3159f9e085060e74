// A clear hose. What last went through it shows inside in its own colour (`_BloodColor`, whose alpha is how
// much of it there is), and chevrons drift the way it went, as brightly as `_Flow` (-1 to 1) is strong.
property float _Flow = 0.0;
property vec4 _BloodColor = vec4(0.0);  // the preview of the tool shows an empty hose

vec4 Shade() {
  float across = abs(QuadPosition().y * 2.0 - 1.0);
  vec3 hose = vec3(0.58, 0.64, 0.69) * (1.0 - 0.35 * across * across);
  // A trickle shows as plainly as a flood.
  float fill = clamp(_BloodColor.a * 4.0, 0.0, 1.0) * smoothstep(0.9, 0.55, across);
  vec3 color = mix(hose, _BloodColor.rgb * (0.7 + 0.3 * (1.0 - across)), fill);

  float chevron = fract(Custom().y * 5.0 - across * 0.35 * sign(_Flow) - Time() * 2.5 * sign(_Flow));
  color += smoothstep(0.75, 1.0, chevron) * abs(_Flow) * fill * 0.45;

  float sheen = smoothstep(0.28, 0.0, abs(QuadPosition().y - 0.72));
  color += vec3(0.28, 0.3, 0.33) * sheen;
  return vec4(color * Color().rgb, Color().a);
}
