// Falling leaves, tinted like the trees they came from.
property vec4 _LeafTint = vec4(0.58, 0.48, 0.29, 1.0);
property float _BurnProgress = 0.0;

const vec3 kNeutralLeafTint = vec3(0.58, 0.48, 0.29);

vec4 Shade() {
  vec4 color = Texel() * Color();
  color.rgb *= mix(vec3(1.0), _LeafTint.rgb / kNeutralLeafTint, 0.5);
  color.rgb = mix(color.rgb, vec3(0.08, 0.06, 0.05), Saturate(_BurnProgress));
  return color;
}
