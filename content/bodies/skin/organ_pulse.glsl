// An organ that swells and flushes with each beat.

property float _PulsatingStrength = 1.0;
property float _PulsatingSpeed = 2.0;

vec4 Shade() {
  float beat = pow(0.5 + 0.5 * sin(3.6 * _PulsatingSpeed * Time()), 3.0) * min(_PulsatingStrength, 2.0);
  vec4 color = TexelAt(0.5 + (QuadPosition() - 0.5) / (1.0 + 0.08 * beat)) * Color();
  color.rgb *= 1.0 + beat * vec3(0.2, 0.03, 0.03);
  return color;
}
