// Liquid filling `_Fill` of the box `_UvBounds` less a half (in the object's units, as the particles are),
// within the sprite's shape. Its surface lies across `_Up`, the way up in the object's own axes, so that it
// stays level however the container is turned. The sprite's own shading shows through, so glass keeps its
// gleam. With particles, the surface rises where they crowd and tilts as they slosh.
property vec4 _LiquidColor = vec4(1.0, 0.0, 0.0, 1.0);
property float _Fill = 0.0;
property vec4 _UvBounds = vec4(0.0, 0.0, 1.0, 1.0);
property vec2 _Up = vec2(0.0, 1.0);
property float _ParticleCount = 0.0;
property float _ClipThreshold = 1.0;
property vec4 _Particles[];

vec4 Shade() {
  vec4 mask = Texel();
  vec2 p = LocalPosition();
  vec4 box = _UvBounds - 0.5;
  vec2 centre = (box.xy + box.zw) * 0.5;
  vec2 halfSize = max((box.zw - box.xy) * 0.5, vec2(0.0001));
  vec2 up = length(_Up) > 0.0001 ? normalize(_Up) : vec2(0.0, 1.0);
  vec2 across = vec2(up.y, -up.x);
  float reach = abs(up.x) * halfSize.x + abs(up.y) * halfSize.y;
  float level = (_Fill * 2.0 - 1.0) * reach;
  float height = dot(p - centre, up);

  if (_ParticleCount > 0.5 && _Fill > 0.001 && _Fill < 0.999) {
    float mean = 0.0;
    for (int i = 0; i < _ParticlesLength; i++) mean += dot(_Particles(i).xy - centre, up);
    mean /= float(max(_ParticlesLength, 1));
    float spread = abs(across.x) * halfSize.x + abs(across.y) * halfSize.y;
    float here = dot(p - centre, across);
    float lift = 0.0;
    float weight = 0.0001;
    for (int i = 0; i < _ParticlesLength; i++) {
      vec2 q = _Particles(i).xy - centre;
      float w = exp(-pow((here - dot(q, across)) / (spread * 0.6), 2.0));
      lift += w * (dot(q, up) - mean);
      weight += w;
    }
    level += clamp(lift / weight * 0.5, -reach * 0.12, reach * 0.12);
  }

  float inside = step(height, level) * step(0.0005, _Fill);
  float depth = clamp((level - height) / (2.0 * reach), 0.0, 1.0);
  vec3 colour = _LiquidColor.rgb * (0.55 + 0.45 * Luminance(mask.rgb)) * (1.0 - 0.3 * depth);
  float surface = smoothstep(0.07 * reach, 0.0, level - height);
  colour += surface * 0.25 * (_LiquidColor.rgb + 0.2);
  float alpha = max(_LiquidColor.a, 0.35) * mask.a * inside * Color().a;
  return vec4(colour * Color().rgb, alpha);
}
