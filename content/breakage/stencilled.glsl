// A sprite, only where another is opaque.

uniform sampler2D _Stencil;
property vec4 _StencilRect = vec4(0.0, 0.0, 1.0, 1.0);

vec4 Shade() {
  vec4 color = Texel() * Color();
  color.a = min(color.a, Crisp(_Stencil, _StencilRect, QuadPosition()).a);
  return color;
}
