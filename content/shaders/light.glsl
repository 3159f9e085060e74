// A light sprite, drawn only by the light camera and brighter than white at will. Lights are soft, so one
// blended look-up does, which in software rendering costs half of a sprite's usual pixel-art sampling.
property float _GlowIntensity = 1.0;

vec4 Shade() {
  vec4 color = Smooth(uTexture, Uv()) * Color();
  return vec4(color.rgb * _GlowIntensity, color.a);
}
