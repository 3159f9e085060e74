// Liquid up to `_Fill` of the box `_UvBounds` less a half (in the object's units, as the particles are), within
// the sprite's shape. The sprite's own shading shows through, so the glass keeps its look. With particles, the
// surface rises where they crowd and tilts as they slosh.
property vec4 _LiquidColor = vec4(1.0, 0.0, 0.0, 1.0);
property float _Fill = 0.0;
property vec4 _UvBounds = vec4(0.0, 0.0, 1.0, 1.0);
property float _ParticleCount = 0.0;
property float _ClipThreshold = 1.0;
property vec4 _Particles[];

vec4 Shade() {
  vec4 mask = Texel();
  vec2 p = LocalPosition();
  vec4 box = _UvBounds - 0.5;
  float bottom = box.y;
  float height = max(box.w - box.y, 0.0001);
  float width = max(box.z - box.x, 0.0001);
  float level = bottom + height * _Fill;

  if (_ParticleCount > 0.5 && _Fill > 0.001 && _Fill < 0.999) {
    float mean = 0.0;
    for (int i = 0; i < _ParticlesLength; i++) mean += _Particles(i).y;
    mean /= float(max(_ParticlesLength, 1));
    float lift = 0.0;
    float weight = 0.0001;
    for (int i = 0; i < _ParticlesLength; i++) {
      vec2 q = _Particles(i).xy;
      float w = exp(-pow((p.x - q.x) / (width * 0.3), 2.0));
      lift += w * (_Particles(i).y - mean);
      weight += w;
    }
    level += clamp(lift / weight * 0.5, -height * 0.06, height * 0.06);
  }

  float inside = step(p.y, level) * step(0.0005, _Fill);
  float depth = clamp((level - p.y) / height, 0.0, 1.0);
  vec3 colour = _LiquidColor.rgb * (0.55 + 0.45 * Luminance(mask.rgb)) * (1.0 - 0.3 * depth);
  float surface = smoothstep(0.035 * height, 0.0, level - p.y);
  colour += surface * 0.25 * (_LiquidColor.rgb + 0.2);
  float alpha = max(_LiquidColor.a, 0.35) * mask.a * inside * Color().a;
  return vec4(colour * Color().rgb, alpha);
}
