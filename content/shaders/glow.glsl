// A sprite that can shine brighter than white.
property float _GlowIntensity = 1.0;

vec4 Shade() {
  vec4 color = Texel() * Color();
  return vec4(color.rgb * _GlowIntensity, color.a);
}
