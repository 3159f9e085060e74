// Thermal vision: the red channel of _HeatData is the heat, -273 to 1000 °C, and the green its opacity.
// The ramp runs from deep blue through purple and red to yellow-white, with most of its colours between
// the cold and a few hundred degrees, where most things are.

uniform sampler2D _HeatData;

vec3 ThermalRamp(float heat) {
  const int kStops = 9;
  const float kAt[9] = float[9](0.0, 0.175, 0.229, 0.26, 0.30, 0.36, 0.45, 0.69, 1.0);
  const vec3 kColour[9] = vec3[9](vec3(0.02, 0.02, 0.16), vec3(0.08, 0.22, 0.75), vec3(0.30, 0.12, 0.62),
                                  vec3(0.58, 0.10, 0.62), vec3(0.88, 0.10, 0.32), vec3(0.98, 0.22, 0.06),
                                  vec3(1.0, 0.55, 0.02), vec3(1.0, 0.90, 0.25), vec3(1.0, 1.0, 0.92));
  vec3 colour = kColour[0];
  for (int i = 1; i < kStops; i++) colour = mix(colour, kColour[i], Saturate((heat - kAt[i - 1]) / (kAt[i] - kAt[i - 1])));
  return colour;
}

vec4 Shade() {
  // The lattice's outer points lie on the edges of the quad, and at the centres of the outer texels.
  vec2 uv = (QuadPosition() * 63.0 + 0.5) / 64.0;
  vec2 texel = Smooth(_HeatData, uv).rg;
  return vec4(ThermalRamp(texel.r), texel.g * Color().a);
}
