// The sky of the uncharted place: stars that keep their distance whatever the camera does. `_Offset` is
// where the camera is less where the sky is, which sits at the origin; `_Ortho` is the view's half height.
property vec4 _Offset = vec4(0.0);
property float _Ortho = 5.0;
property vec3 _Top = vec3(0.05, 0.02, 0.12);
property vec3 _Bottom = vec3(0.22, 0.08, 0.3);

vec4 Shade() {
  vec2 fromCamera = (WorldPosition() - _Offset.xy) / max(_Ortho, 0.01);
  vec3 sky = mix(_Bottom, _Top, Saturate(fromCamera.y * 0.5 + 0.5));
  // Far stars drift a fiftieth as fast as the world, and keep their size when the view zooms.
  vec2 field = fromCamera * 60.0 + _Offset.xy * 0.02 * 60.0 / max(_Ortho, 0.01);
  vec2 cell = floor(field);
  float star = Hash(cell);
  float bright = step(0.985, star) * (0.6 + 0.4 * sin(Time() * (1.0 + star * 3.0) + star * 40.0));
  float near = 1.0 - Saturate(length(fract(field) - 0.5) * 3.0);
  return vec4(sky + vec3(0.9, 0.85, 1.0) * bright * near, 1.0);
}
