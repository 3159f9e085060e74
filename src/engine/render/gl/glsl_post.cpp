#include "engine/render/gl/glsl.h"

namespace engine::gl::glsl {

// One triangle that covers the target.
const std::string_view kFullScreenVertex = R"(
out vec2 vUv;
void main() {
  vUv = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
  gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Keeps what is brighter than the threshold, at a quarter of the size.
const std::string_view kBloomExtract = R"(
in vec2 vUv;
out vec4 oColor;
uniform sampler2D uTexture;
uniform float uParameter;

vec3 Excess(vec2 offset) {
  vec3 color = textureLod(uTexture, vUv + offset / vec2(textureSize(uTexture, 0)), 0.0).rgb;
  float peak = max(color.r, max(color.g, color.b));
  // The cap keeps one searing pixel from flooding the screen; written so that it also drops NaN.
  return peak > uParameter ? color * min(peak - uParameter, 12.0) / peak : vec3(0.0);
}

void main() {
  oColor = vec4((Excess(vec2(-1, -1)) + Excess(vec2(1, -1)) + Excess(vec2(-1, 1)) + Excess(vec2(1, 1))) * 0.25, 1.0);
}
)";

const std::string_view kBloomShrink = R"(
in vec2 vUv;
out vec4 oColor;
uniform sampler2D uTexture;

vec4 Tap(float x, float y) { return textureLod(uTexture, vUv + vec2(x, y) / vec2(textureSize(uTexture, 0)), 0.0); }

void main() { oColor = (Tap(0., 0.) * 4.0 + Tap(-1., -1.) + Tap(1., -1.) + Tap(-1., 1.) + Tap(1., 1.)) / 8.0; }
)";

// Blended over the next larger level, of which it replaces the share uParameter.
const std::string_view kBloomGrow = R"(
in vec2 vUv;
out vec4 oColor;
uniform sampler2D uTexture;
uniform float uParameter;

vec3 Tap(float x, float y) { return textureLod(uTexture, vUv + vec2(x, y) / vec2(textureSize(uTexture, 0)), 0.0).rgb; }

void main() {
  vec3 blurred = (Tap(-.6, -.6) + Tap(.6, -.6) + Tap(-.6, .6) + Tap(.6, .6)) * 0.25;
  oColor = vec4(blurred, 1.0) * uParameter;
}
)";

// Does what kBloomShrink makes of the next larger level and kBloomGrow then makes of that, in one pass: the
// smallest level is worked out where the blur reads it, as the filter would, and never stored. Writes the
// next larger level with the smallest blended in, to a texture of its size.
const std::string_view kBloomLast = R"(
in vec2 vUv;
out vec4 oColor;
uniform sampler2D uTexture;
uniform float uParameter;

vec2 Smallest() { return vec2(max(textureSize(uTexture, 0) / 2, ivec2(1))); }

vec4 Tap(vec2 uv, float x, float y) { return textureLod(uTexture, uv + vec2(x, y) / vec2(textureSize(uTexture, 0)), 0.0); }

// One texel of the smallest level, beyond its edges the nearest.
vec3 Shrunk(vec2 texel) {
  vec2 uv = (clamp(texel, vec2(0.0), Smallest() - 1.0) + 0.5) / Smallest();
  return ((Tap(uv, 0., 0.) * 4.0 + Tap(uv, -1., -1.) + Tap(uv, 1., -1.) + Tap(uv, -1., 1.) + Tap(uv, 1., 1.)) / 8.0).rgb;
}

vec3 Bilinear(vec2 uv) {
  vec2 position = uv * Smallest() - 0.5, corner = floor(position), t = position - corner;
  return mix(mix(Shrunk(corner), Shrunk(corner + vec2(1, 0)), t.x),
             mix(Shrunk(corner + vec2(0, 1)), Shrunk(corner + vec2(1, 1)), t.x), t.y);
}

void main() {
  vec2 texel = 1.0 / Smallest();
  vec3 blurred = (Bilinear(vUv + vec2(-.6, -.6) * texel) + Bilinear(vUv + vec2(.6, -.6) * texel) +
                  Bilinear(vUv + vec2(-.6, .6) * texel) + Bilinear(vUv + vec2(.6, .6) * texel)) * 0.25;
  vec3 here = texelFetch(uTexture, ivec2(gl_FragCoord.xy), 0).rgb;
  oColor = vec4(mix(here, blurred, uParameter), 1.0);
}
)";

const std::string_view kCompositeHead = R"(
in vec2 vUv;
out vec4 oColor;
uniform sampler2D uTexture;
uniform sampler2D uBloom;
uniform sampler2D uSmallerBloom;
uniform float uBloomIntensity;
uniform float uBloomSpread;
uniform float uExposure;

vec3 SceneColor(vec2 uv) { return textureLod(uTexture, uv, 0.0).rgb; }
)";

// Colours are display values throughout; squaring them is close enough to linear light for the curves.
// Both curves leave ordinary colours as they were painted and differ in what they do with brighter ones.
const std::string_view kCompositeMain = R"(
// Keeps the hue, and fades towards white as the light grows.
vec3 TonemapNeutral(vec3 color) {
  float peak = max(1.0, max(color.r, max(color.g, color.b)));
  return mix(color / peak, vec3(1.0), (peak - 1.0) / (peak + 1.5));
}

// The shoulder of the ACES film curve, for each channel: red light burns out through yellow to white.
vec3 TonemapAces(vec3 color) {
  float peak = max(color.r, max(color.g, color.b));
  color += max(peak - 1.0, 0.0) * 0.06;
  vec3 x = max(color * color, 0.5) * 1.8;
  return min(color, sqrt(x * (2.51 * x + 0.03) / (x * (2.43 * x + 0.59) + 0.14)));
}

// Blurs along an edge, never across it.
vec3 SmoothEdges(vec3 centre) {
  vec2 texel = 1.0 / vec2(textureSize(uTexture, 0));
  vec4 around = min(vec4(Luminance(SceneColor(vUv + texel * vec2(-.5, -.5))), Luminance(SceneColor(vUv + texel * vec2(.5, -.5))),
                         Luminance(SceneColor(vUv + texel * vec2(-.5, .5))), Luminance(SceneColor(vUv + texel * vec2(.5, .5)))), 1.0);
  vec2 slope = vec2(around.y + around.w - around.x - around.z, around.z + around.w - around.x - around.y);
  float steepness = length(slope);
  vec2 along = vec2(-slope.y, slope.x) / max(steepness, 1e-4) * texel * 0.6;
  vec3 blurred = (SceneColor(vUv + along) + SceneColor(vUv - along)) * 0.5;
  return mix(centre, blurred, smoothstep(0.05, 0.25, steepness));
}

// The largest level of the bloom with the next one blurred over it, as kBloomGrow would have blended it.
vec3 Bloom() {
  vec2 texel = 1.0 / vec2(textureSize(uSmallerBloom, 0));
  vec3 blurred = (textureLod(uSmallerBloom, vUv + vec2(-.6, -.6) * texel, 0.0).rgb +
                  textureLod(uSmallerBloom, vUv + vec2(.6, -.6) * texel, 0.0).rgb +
                  textureLod(uSmallerBloom, vUv + vec2(-.6, .6) * texel, 0.0).rgb +
                  textureLod(uSmallerBloom, vUv + vec2(.6, .6) * texel, 0.0).rgb) * 0.25;
  return mix(textureLod(uBloom, vUv, 0.0).rgb, blurred, uBloomSpread);
}

void main() {
#ifdef SCALED
  vec4 scene = textureLod(uTexture, vUv, 0.0);
#else
  vec4 scene = texelFetch(uTexture, ivec2(gl_FragCoord.xy), 0);
#endif
  vec3 color = scene.rgb;
#ifdef ANTI_ALIASING
  color = SmoothEdges(color);
#endif
  EFFECTS_BEFORE_TONEMAPPING
#ifdef BLOOM
  color += Bloom() * uBloomIntensity;
#endif
  color = TONEMAP(color * uExposure);
  EFFECTS_AFTER_TONEMAPPING
  oColor = vec4(color, scene.a);
}
)";

}  // namespace engine::gl::glsl
