// Combines the light camera's picture with the scene after tonemapping. Below a light of 1 the colour is
// multiplied by light^(3/4), which falls off more gently than the light itself: a dim light still reads, and
// unlit places keep about a tenth of their colour, dark but not lost. Above 1 it moves towards white, by
// 1 - 1/light of the way, so a flooded place is brighter and never loses its detail to clipping.
uniform sampler2D _LightsRenderTexture;
property float _Intensity = 1.0;
property float _MinimumBrightness = 0.05;
property float _MaximumBrightness = 100.0;

vec3 Effect(vec3 color, vec2 uv) {
  vec3 light = clamp(Smooth(_LightsRenderTexture, uv).rgb * _Intensity, _MinimumBrightness, _MaximumBrightness);
  vec3 flooded = 1.0 - (1.0 - min(color, 1.0)) / max(light, 1.0);
  // Two square roots cost far less than a power in software rendering, which pays for every pixel.
  vec3 root = sqrt(light);
  return mix(color * root * sqrt(root), flooded, step(1.0, light));
}
