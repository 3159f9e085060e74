// A row of the hall's lamps. Its map light sets "_GlowIntensity": at 1 the tubes in the layer beside the
// sprite shine brighter than white, at 0 they are dull glass.
property float _GlowIntensity = 1.0;
property vec3 _TubeLight = vec3(2.2, 2.1, 1.8);

const float kLampLayerGap = 4.0;

vec4 Shade() {
  vec4 body = Texel() * Color();
  vec4 tube = TexelShifted(vec2(round(SpriteSize().x) + kLampLayerGap, 0.0));
  vec3 lit = tube.rgb * _TubeLight;
  body.rgb = mix(body.rgb, lit, tube.a * Saturate(_GlowIntensity));
  return body;
}
