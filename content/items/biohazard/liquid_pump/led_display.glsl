// A display whose lit pattern is the sprite "_LEDMultiply", multiplied into the glass.
uniform sampler2D _LEDMultiply;
property vec4 _LEDMultiplyRect = vec4(0.0, 0.0, 1.0, 1.0);

vec4 Shade() {
  vec4 glass = Texel() * Color();
  vec4 led = Crisp(_LEDMultiply, _LEDMultiplyRect, QuadPosition());
  return vec4(glass.rgb * led.rgb, glass.a * led.a);
}
