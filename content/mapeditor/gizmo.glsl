// The map editor's bounds and grid: plain vertex colours, which fade in with distance from the screen's edge so
// that the lines end softly where the view cuts them.
vec4 Shade() {
  vec2 uv = ScreenUv();
  float edge = min(min(uv.x, 1.0 - uv.x), min(uv.y, 1.0 - uv.y));
  vec4 color = Color();
  color.a *= Saturate(edge * 40.0);
  return color;
}
