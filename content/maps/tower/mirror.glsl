// The room in front of the mirror, flipped about the mirror's middle, over the tint of its glass.
uniform sampler2D _Reflection;
property float _Clarity = 0.72;

vec4 Shade() {
  vec4 glass = Texel() * Color();
  vec2 uv = ScreenUv();
  uv.x += (1.0 - 2.0 * QuadPosition().x) * QuadSize().x / ScreenSize().x;
  vec3 seen = Smooth(_Reflection, uv).rgb;
  return vec4(mix(glass.rgb, seen, _Clarity), glass.a);
}
