property float _PulsatingStrength = 1.0;
property float _PulsatingSpeed = 2.0;

vec4 Shade() {
  vec4 color = Texel() * Color();
  float wave = sin(Time() * _PulsatingSpeed * 3.0 + LocalPosition().y * 40.0);
  color.rgb *= 1.0 + 0.18 * min(_PulsatingStrength, 1.5) * wave;
  return color;
}
