/*
 * Holds the GLSL for drawing a list's quads and triangles. The vertex stage places each corner and
 * hands on the record index, flags and mask position; the fragment stage calls the material's
 * Shade(), which can sample through the helpers here, and scales the result by how much of the
 * pixel is covered. The pieces depend on order: kShared declares what both stages use,
 * kFragmentHead needs Straight() from kLibrary, and kFragmentMain needs Coverage() and Footprint()
 * from the head. QUADS and MASKED select variants, while VARYING, MARGIN, RECORDS_PER_ROW and the
 * two PROPERTIES names must be replaced before the text is valid GLSL.
 */
#include "engine/render/gl/glsl.h"

namespace engine::gl::glsl {

// The flags are DrawFlags, and the records are laid out by DrawList.
const std::string_view kShared = R"(
const int kSoftLeft = 1, kSoftBottom = 2, kSoftRight = 4, kSoftTop = 8;
const int kTextured = 16, kCrisp = 32, kAdditive = 64, kPremultiplied = 128, kRounded = 256;

uniform highp sampler2D uRecords;
vec4 Record(int index) { return texelFetch(uRecords, ivec2(index % RECORDS_PER_ROW, index / RECORDS_PER_ROW), 0); }

VARYING vec4 vPosition;  // across the quad, and in the world
flat VARYING ivec2 vDraw;  // record, flags
#ifdef QUADS
flat VARYING vec4 vColor;
flat VARYING vec4 vCustom;
flat VARYING vec4 vUvRect;
flat VARYING vec4 vScale;  // repeat, and one screen pixel as a share of the quad
flat VARYING vec4 vEdges;  // where each edge is half covered; far away for a hard edge
#else
VARYING vec4 vColor;
VARYING vec4 vCustom;
#endif
#ifdef MASKED
VARYING vec4 vMask;  // position across the mask, its kind, the gain on its alpha
flat VARYING vec4 vMaskRect;
#endif
)";

// `pixel` is one screen pixel as a share of the quad: at 200 by 50 pixels the area is 10000,
// giving 50/10000 = 0.005 across and 200/10000 = 0.02 up. The floor on the area avoids dividing by
// zero for a collapsed quad. A soft edge moves out half a pixel, so that its fade has fragments to
// land on; a hard edge gets a limit 1e9 away, which Coverage() never reaches. MARGIN grows all
// four sides and turns softness off. A mask takes three records in a row, and a negative index
// leaves its kind at 0, meaning unmasked.
const std::string_view kVertex = R"(
layout(location = 0) in vec4 aPlace;  // origin and repeat of a quad; position and uv of a vertex
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aCustom;
layout(location = 3) in ivec3 aDraw;  // record, flags, mask record
layout(location = 4) in vec4 aAxes;
layout(location = 5) in vec4 aUvRect;

uniform mat2 uToPixels;
uniform vec2 uCentre;
uniform vec2 uTargetSize;

void main() {
#ifdef QUADS
  vec2 across = uToPixels * aAxes.xy, up = uToPixels * aAxes.zw;
  float area = max(abs(across.x * up.y - across.y * up.x), 1e-12);
  vec2 pixel = vec2(length(up), length(across)) / area;

  // An upright quad keeps hard edges: two soft ones side by side would let the background through.
  bool upright = min(abs(across.y) + abs(up.x), abs(across.x) + abs(up.y)) < 0.01;
  ivec4 softBits = ivec4(aDraw.y) & ivec4(kSoftLeft, kSoftBottom, kSoftRight, kSoftTop);
  vec4 soft = upright || MARGIN > 0.0 ? vec4(0.0) : vec4(notEqual(softBits, ivec4(0)));
  vec4 growth = (soft * 0.5 + MARGIN) * pixel.xyxy;

  vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
  vec2 position = mix(-growth.xy, 1.0 + growth.zw, corner);
  vec2 world = aPlace.xy + aAxes.xy * position.x + aAxes.zw * position.y;
  vUvRect = aUvRect;
  vScale = vec4(aPlace.zw, pixel);
  vEdges = vec4(0, 0, 1, 1) + (1.0 - soft) * vec4(-1e9, -1e9, 1e9, 1e9);
#else
  vec2 position = aPlace.zw;
  vec2 world = aPlace.xy;
#endif
  vPosition = vec4(position, world);
  vDraw = aDraw.xy;
  vColor = aColor;
  vCustom = aCustom;
#ifdef MASKED
  vMask = vec4(0.0);
  vMaskRect = vec4(0.0);
  if (aDraw.z >= 0) {
    vec4 x = Record(aDraw.z), y = Record(aDraw.z + 1);
    vMask = vec4(dot(x.xyz, vec3(world, 1.0)), dot(y.xyz, vec3(world, 1.0)), x.w, y.w);
    vMaskRect = Record(aDraw.z + 2);
  }
#endif
  PASS_PROPERTIES
  gl_Position = vec4(uToPixels * (world - uCentre) * 2.0 / uTargetSize, 0.0, 1.0);
}
)";

// Hash() adds 0.5 first, so 0.0 and -0.0 give the same bits, and keeps 24 bits of the result,
// which a float holds exactly, so it stays below 1. Noise() blends the hashes of a cell's four
// corners; neighbouring cells share corners, so there are no seams. Straight() turns (0.2, 0, 0,
// 0.5) into (0.4, 0, 0, 0.5), and its floor on alpha keeps empty texels from dividing by zero.
// Nearest() moves to a texel's centre, so filtering has nothing to mix: on 16 texels, 0.3 becomes
// 4.5/16.
const std::string_view kLibrary = R"(
uniform vec2 uTargetSize;
uniform vec2 uTime;

float Time() { return uTime.x; }
float RealTime() { return uTime.y; }
vec2 ScreenSize() { return uTargetSize; }
vec2 ScreenUv() { return gl_FragCoord.xy / uTargetSize; }

float Saturate(float x) { return clamp(x, 0.0, 1.0); }
float Luminance(vec3 color) { return dot(color, vec3(0.2126, 0.7152, 0.0722)); }

float Hash(vec2 p) {
  uvec2 bits = floatBitsToUint(p + 0.5);
  uint h = (bits.x ^ (bits.x >> 15)) * 0x9E3779B1u + (bits.y ^ (bits.y >> 13)) * 0x85EBCA77u;
  h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
  return float((h ^ (h >> 13)) >> 8) / 16777216.0;
}

float Noise(vec2 p) {
  vec2 cell = floor(p), t = smoothstep(0.0, 1.0, p - cell);
  return mix(mix(Hash(cell), Hash(cell + vec2(1, 0)), t.x),
             mix(Hash(cell + vec2(0, 1)), Hash(cell + vec2(1, 1)), t.x), t.y);
}

// Textures are kept premultiplied, so that filtering does not darken the edges of a shape.
vec4 Straight(vec4 color) { return vec4(color.rgb / max(color.a, 1e-5), color.a); }

vec4 Smooth(sampler2D image, vec2 uv) { return Straight(texture(image, uv)); }

vec4 Nearest(sampler2D image, vec2 uv) {
  vec2 size = vec2(textureSize(image, 0));
  return Straight(textureLod(image, (floor(uv * size) + 0.5) / size, 0.0));
}
)";

// For a crisp image of 16 texels over 160 pixels, `width` is 0.1 and the sharpness 10: texel
// position 4.03 becomes 4.3, which mixes texels 3 and 4, while 4.2 is held at 4.5, pure texel 4.
// With tiles set, positions stay half a texel inside `rect`, or its neighbours in the texture
// would bleed in. Capping the tile number at lastTile makes the far edge show the end of the last
// tile, not the start of another. Samples are averaged while premultiplied, and LookUp() divides
// by alpha afterwards. With MARGIN, TexelAt() cuts the texture off at the quad's own edges.
const std::string_view kFragmentHead = R"(
uniform sampler2D uTexture;
uniform sampler2D uMask;
layout(location = 0) out vec4 oColor;

vec2 ScreenStep(vec2 value) {
  vec2 x = dFdx(value), y = dFdy(value);
  return max(sqrt(x * x + y * y), 1e-9);
}

// The mean of a texture under one screen pixel. When crisp, texels are squares of one colour: a bilinear
// look-up is bent so that it blends only where the pixel straddles two of them. A pixel that covers more
// than a texel, or the seam between two tiles, is taken in four parts.
// `position` and `pixel` count in tiles; `tiles` is 0 to leave wrapping to the texture.
vec4 Footprint(sampler2D image, vec4 rect, vec2 position, vec2 pixel, vec2 tiles, bool crisp) {
  vec2 size = vec2(textureSize(image, 0));
  vec2 from = rect.xy * size, to = rect.zw * size;
  vec2 width = pixel * abs(to - from);
  vec2 lastTile = ceil(tiles) - 1.0;
  bool confined = tiles.x > 0.0;

  vec2 seamDistance = abs(position - clamp(round(position), vec2(1.0), max(lastTile, 1.0)));
  bool onSeam = any(lessThan(seamDistance, pixel * 0.5 * step(1.0, lastTile)));
  float widest = max(width.x, width.y);
  bool split = widest > 1.25 || onSeam;
  vec2 sharpness = crisp ? max((split ? 2.0 : 1.0) / width, 1.0) : vec2(1.0);
  vec2 spread = split ? pixel * 0.25 : vec2(0.0);
  float level = log2(max(widest * 0.5, 1.0));

  vec4 sum = vec4(0.0);
  int parts = split ? 4 : 1;
  for (int part = 0; part < parts; ++part) {
    vec2 p = position + (vec2(part & 1, part >> 1) * 2.0 - 1.0) * spread;
    if (confined) p -= clamp(floor(p), vec2(0.0), lastTile);
    vec2 texel = mix(from, to, p), border = floor(texel + 0.5);
    texel = border + clamp((texel - border) * sharpness, -0.5, 0.5);
    if (confined) texel = min(max(texel, min(from, to) + 0.5), max(from, to) - 0.5);
    sum += textureLod(image, texel / size, level);
  }
  return sum / float(parts);
}

// How much of the pixel lies within `edges`. Measured from the pixel's centre, since on a quad far wider
// than the view a pixel is smaller than the rounding of a position across it, and adding half a pixel each
// way before subtracting would shade the quad unevenly, with a step where its halves meet.
float Coverage(vec2 position, vec2 pixel, vec4 edges) {
  vec2 covered = min(pixel * 0.5, edges.zw - position) + min(pixel * 0.5, position - edges.xy);
  covered = clamp(covered / pixel, 0.0, 1.0);
  return covered.x * covered.y;
}

vec4 Color() { return vColor; }
vec4 Custom() { return vCustom; }
vec2 WorldPosition() { return vPosition.zw; }
vec2 QuadPosition() { return vPosition.xy; }
vec2 LocalPosition() { return mix(vCustom.xy, vCustom.zw, vPosition.xy); }
#ifdef QUADS
vec4 UvRect() { return vUvRect; }
vec2 Tiles() { return vScale.xy; }
vec2 QuadPixel() { return vScale.zw; }
#else
vec4 UvRect() { return vec4(0, 0, 1, 1); }
vec2 Tiles() { return vec2(0.0); }
vec2 QuadPixel() { return ScreenStep(vPosition.xy); }
#endif
vec2 QuadSize() { return 1.0 / QuadPixel(); }
vec2 Uv() { return mix(UvRect().xy, UvRect().zw, QuadPosition()); }
vec2 SpriteSize() { return abs(UvRect().zw - UvRect().xy) * vec2(textureSize(uTexture, 0)); }

vec4 LookUp(sampler2D image, vec4 rect, vec2 position, bool crisp) {
  vec2 scale = Tiles().x > 0.0 ? Tiles() : vec2(1.0);
  return Straight(Footprint(image, rect, position * scale, QuadPixel() * scale, Tiles(), crisp));
}

vec4 Crisp(sampler2D image, vec4 rect, vec2 position) { return LookUp(image, rect, position, true); }

vec4 TexelAt(vec2 position) {
  vec4 texel = LookUp(uTexture, UvRect(), position, (vDraw.y & kCrisp) != 0);
  if ((vDraw.y & kTextured) == 0) texel = vec4(1.0);
  if (MARGIN > 0.0) texel.a *= Coverage(position, QuadPixel(), vec4(0, 0, 1, 1));
  return texel;
}

vec4 Texel() { return TexelAt(QuadPosition()); }

vec4 ExactTexel(vec2 texel) {
  return Nearest(uTexture, UvRect().xy + (texel + 0.5) / vec2(textureSize(uTexture, 0)));
}

vec4 TexelShifted(vec2 texels) {
  vec4 rect = UvRect() + (texels / vec2(textureSize(uTexture, 0))).xyxy;
  return LookUp(uTexture, rect, QuadPosition(), (vDraw.y & kCrisp) != 0);
}
)";

// RoundedCoverage() measures depth inside the outline in pixels. On a 100 by 40 quad with radius
// 8, the middle of the left edge has depth 0 and is half covered; one pixel further in it is full.
// With a rim of 2, depth 5 subtracts everything, leaving the inside empty. Mask kind 0 passes, 1
// cuts to the mask's rectangle, and 2 also multiplies by its alpha times the gain. In main() the
// order counts: alpha must multiply the colour before the additive flag zeroes it, and coverage
// comes last because it scales premultiplied colour and alpha alike.
const std::string_view kFragmentMain = R"(
#ifdef QUADS
// Custom() holds the radius and the width of the rim, in pixels.
float RoundedCoverage() {
  vec2 size = QuadSize();
  float radius = min(Custom().x, min(size.x, size.y) * 0.5);
  vec2 corner = abs(QuadPosition() - 0.5) * size - size * 0.5 + radius;
  float depth = radius - length(max(corner, 0.0)) - min(max(corner.x, corner.y), 0.0);
  float covered = Saturate(depth + 0.5);
  if (Custom().y > 0.0) covered -= Saturate(depth - Custom().y + 0.5);
  return covered;
}
#endif

float Visible() {
  float share = 1.0;
#ifdef QUADS
  share = Coverage(QuadPosition(), QuadPixel(), vEdges);
  if ((vDraw.y & kRounded) != 0) share *= RoundedCoverage();
#endif
#ifdef MASKED
  vec2 pixel = ScreenStep(vMask.xy);
  if (vMask.z > 0.5) share *= Coverage(vMask.xy, pixel, vec4(0, 0, 1, 1));
#if MASKED == 2
  float alpha = Footprint(uMask, vMaskRect, vMask.xy, pixel, vec2(1.0), true).a;
  if (vMask.z > 1.5) share *= Saturate(alpha * vMask.w);
#endif
#endif
  return share;
}

void main() {
  READ_PROPERTIES
  vec4 color = Shade();
  // A high-range target clamps nothing by itself.
  color = clamp(color, vec4(0.0), vec4(1000.0, 1000.0, 1000.0, 1.0));
  if ((vDraw.y & kPremultiplied) == 0) color.rgb *= color.a;
  if ((vDraw.y & kAdditive) != 0) color.a = 0.0;
  oColor = color * Visible();
}
)";

}  // namespace engine::gl::glsl
