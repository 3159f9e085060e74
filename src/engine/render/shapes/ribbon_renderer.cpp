/*
 * Turns a path into one triangle strip, with a left and a right vertex for each place along it.
 * DrawRibbon has Survey reduce the path to stations that carry a heading and a distance, then adds
 * an edge pair at each, mitred at the corners, with samples between them for curves and half discs
 * at the ends. The stations and the strip are working buffers from a service, emptied before they
 * are filled, so nothing in them may be relied on after the call.
 */
#include "engine/render/shapes/ribbon_renderer.h"

#include "engine/base/service.h"
#include "engine/reflect/describe.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/view.h"

namespace engine {
namespace {

// Reached where the path turns by 120 degrees; sharper corners are cut short there instead of
// growing into spikes.
constexpr float kLongestMitre = 2;  // half widths
constexpr float kShortestSegment = 1e-5f;
constexpr int kCapSteps = 3;
// Shared out among the segments: one segment gets 16 pieces, five get 3 each, and from nine on
// each stays whole.
constexpr int kCurveSamples = 16;  // along a whole band whose width or colour follows a curve

/// A point of the path.
struct Station {
  Vec2 position;
  Vec2 heading;  // towards the next
  float distance = 0;
  float index = 0;
};

struct Scratch {
  std::vector<Station> stations;
  std::vector<Vertex> strip;
};

/// Leaves out the points that give no direction.
void Survey(std::span<const Vec2> path, bool closed, std::vector<Station>& stations) {
  stations.clear();
  // A closed path visits its first point again at the end: three points give indices 0 to 3, so
  // the last station has the full length as its distance.
  for (size_t i = 0; i < path.size() + closed; ++i) {
    Station next{.position = path[i % path.size()], .heading = {}, .index = static_cast<float>(i)};
    if (!IsFinite(next.position)) continue;
    if (!stations.empty()) {
      Station& last = stations.back();
      const float length = Distance(last.position, next.position);
      // The next point is then measured from the last one kept. Indices still count the given
      // points, so they can skip numbers.
      if (length < kShortestSegment) continue;
      // The heading set on `next` is overwritten once a further point comes. The final station has
      // none after it and so keeps the heading of the segment that led to it.
      next.heading = last.heading = (next.position - last.position) / length;
      next.distance = last.distance + length;
    }
    stations.push_back(next);
  }
}

/// From the path to the band's left edge, in half widths, where it turns from one heading to another.
Vec2 Mitre(Vec2 before, Vec2 after) {
  const Vec2 middle = Normalised(before + after);
  // Opposite headings cancel out, and a path that doubles back has no middle direction.
  if (middle == Vec2{}) return Perpendicular(after);
  // The dot product is the cosine of half the turn. A right angle gives 0.71 and so a length of
  // 1.41, which keeps both edges parallel to their segments.
  return Perpendicular(middle) / Max(Dot(middle, after), 1 / kLongestMitre);
}

/// Adds the half disc before the edge pair `left`, `right` (`outward` points away from the band),
/// in the order that joins it to the start or the end of a strip.
void AddCap(Vertex left, Vertex right, Vec2 outward, bool atStart, std::vector<Vertex>& strip) {
  const Vec2 centre = (left.position + right.position) / 2.f;
  const Vec2 side = left.position - centre;
  for (int step = 0; step < kCapSteps; ++step) {
    // The angles run 90, 60, 30 before a start and 30, 60, 90 after an end. At 90 both vertices
    // meet at the tip; the pair at 0 is the band's own edge, which the caller adds.
    const Vec2 turn = FromAngle(90.f * static_cast<float>(atStart ? kCapSteps - step : step + 1) / kCapSteps);
    const Vec2 middle = centre + outward * Length(side) * turn.y;
    left.position = middle + side * turn.x;
    right.position = middle - side * turn.x;
    strip.insert(strip.end(), {left, right});
  }
}

using RibbonTextureMode = RibbonRenderer::TextureMode;

}  // namespace

ENUM(RibbonTextureMode, Stretch, Tile, PerSegment);

COMPONENT(RibbonRenderer) {
  type.Authored(
      FIELDS(width, widthCurve, startColor, endColor, gradient, roundCaps, textureMode, tileLength));
}

float RibbonRenderer::Reach() const {
  // Without keys the multiplier is 1, as in `edgesAt`.
  float widest = widthCurve.keys.empty() ? 1 : 0;
  for (const Curve::Key& key : widthCurve.keys) widest = Max(widest, key.value);
  return std::abs(width) * widest / 2;
}

void RibbonRenderer::DrawRibbon(std::span<const Vec2> path, bool closed, DrawList& list,
                                const View& view) const {
  // Written as a negation so that a NaN width is turned away too.
  if (path.size() < 2 || !(width > 0)) return;
  std::vector<Station>& stations = Service<Scratch>().stations;
  std::vector<Vertex>& strip = Service<Scratch>().strip;
  Survey(path, closed, stations);
  // Two stations are at least kShortestSegment apart, so `length` is above zero where it divides
  // below.
  if (stations.size() < 2) return;

  const float length = stations.back().distance;
  const Vec2 textureSize = material && material->texture ? material->texture->Size() : Vec2{1, 1};
  // A texture of 64 by 16 pixels on a band 0.1 wide repeats every 0.4 units.
  const float tile = tileLength > 0 ? tileLength : width * textureSize.x / textureSize.y;
  const float pixel = 1 / view.pixelsPerUnit;

  const auto edgesAt = [&](Vec2 position, Vec2 side, float distance, float index) {
    const float along = distance / length;
    const float across = width * (widthCurve.keys.empty() ? 1 : widthCurve.Evaluate(along));
    Color color = Lerp(startColor, endColor, along) * gradient.Evaluate(along);
    // A band thinner than a pixel would break up, so it gets fainter instead.
    color.a *= Clamp01(across / pixel);
    // A band a quarter of a pixel across is drawn one pixel wide with a quarter of its alpha.
    // `side` comes in half widths, so a mitre keeps its extra length.
    side *= Max(across, pixel) / 2;
    const float u = textureMode == TextureMode::Stretch ? along
                    : textureMode == TextureMode::Tile  ? distance / tile
                                                        : index;
    const Vec4 custom{along, distance, length, across};
    return std::array<Vertex, 2>{
        {{position + side, {u, 1}, color, custom}, {position - side, {u, 0}, color, custom}}};
  };

  const int segments = static_cast<int>(stations.size()) - 1;
  const bool curved = widthCurve.keys.size() > 2 || gradient.keys.size() > 2;
  const int pieces = curved ? Max(1, kCurveSamples / segments) : 1;
  const bool capped = roundCaps && !closed;
  strip.clear();
  for (int i = 0; i <= segments; ++i) {
    const Station& here = stations[i];
    // On a closed path the first and last stations lie at the same place and both turn from the
    // last heading to the first, so their edges coincide and the seam does not show.
    const Vec2 before = i > 0 ? stations[i - 1].heading : closed ? stations.back().heading : here.heading;
    const Vec2 after = i == segments && closed ? stations.front().heading : here.heading;
    const auto edges = edgesAt(here.position, Mitre(before, after), here.distance, here.index);
    if (capped && i == 0) AddCap(edges[0], edges[1], -here.heading, true, strip);
    strip.insert(strip.end(), edges.begin(), edges.end());
    if (capped && i == segments) AddCap(edges[0], edges[1], here.heading, false, strip);

    for (int piece = 1; piece < pieces && i < segments; ++piece) {
      const Station& next = stations[i + 1];
      const float t = static_cast<float>(piece) / static_cast<float>(pieces);
      // Inside a segment the band runs straight, so the side needs no mitre.
      const auto between = edgesAt(Lerp(here.position, next.position, t), Perpendicular(here.heading),
                                   Lerp(here.distance, next.distance, t), Lerp(here.index, next.index, t));
      strip.insert(strip.end(), between.begin(), between.end());
    }
  }
  list.SetBrush(material.Get(), nullptr, &values);
  list.AddStrip(strip);
}

}  // namespace engine
