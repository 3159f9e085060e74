// A forked bolt from the left edge to the right one, which takes a new path several times a second.

const float kPathsPerSecond = 24.0;

float Zigzag(float x, float path) {
  return mix(Hash(vec2(floor(x), path)), Hash(vec2(floor(x) + 1.0, path)), fract(x)) * 2.0 - 1.0;
}

vec4 Shade() {
  vec2 p = QuadPosition() * 2.0 - 1.0;
  float path = floor(Age() * kPathsPerSecond) + floor(Seed() * 4096.0);
  float ends = 1.0 - p.x * p.x;
  float trunk = (Zigzag(p.x * 2.3, path) * 0.42 + Zigzag(p.x * 6.7, path + 0.5) * 0.2) * ends;
  float fork = trunk + Saturate(p.x + 0.1) * (Zigzag(p.x * 4.1, path + 0.25) * 0.3 + (mod(path, 2.0) - 0.5) * 0.9);

  float thickness = max(0.035, QuadPixel().y * 1.6);
  float core = Saturate(1.6 - abs(p.y - trunk) / thickness);
  core = max(core, Saturate(1.2 - abs(p.y - fork) / thickness) * Saturate(0.8 - p.x));
  float halo = Saturate(1.0 - abs(p.y - trunk) * 2.8);
  vec3 color = Color().rgb * (core + halo * halo * 0.22) + core * core * 1.5;
  return vec4(color, Color().a * Saturate(ends * 2.5));
}
