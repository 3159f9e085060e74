// A sprite gone dull and sooty, with cracks and bare scratches, in a pattern of its own.
property vec2 _Offset = vec2(0.0, 0.0);

vec4 Shade() {
  vec4 color = Texel() * Color();
  vec2 texel = floor(QuadPosition() * SpriteSize()) + floor(_Offset);
  float soot = smoothstep(0.4, 0.75, Noise(texel * 0.19) * 0.8 + Hash(texel) * 0.2);
  float seam = abs(Noise(texel * 0.13 + 31.0) - 0.5);
  vec3 paint = mix(color.rgb, vec3(Luminance(color.rgb)), 0.4) * mix(0.85, 0.35, soot);
  if (seam < 0.025) paint *= 0.3;
  else if (seam < 0.045) paint += 0.12;
  return vec4(paint, color.a);
}
