// Two waves that weave through each other.
vec4 Shade() {
  float across = abs(QuadPosition().y * 2.0 - 1.0);
  float wave = abs(sin(Custom().y * 14.0 - RealTime() * 4.0)) * 0.7;
  float strand = smoothstep(0.45, 0.1, abs(across - wave));
  return vec4(0.85, 0.6, 1.3, mix(0.15, 1.0, strand)) * Color();
}
