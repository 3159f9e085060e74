/*
 * Cuts an outline into triangles by clipping ears, then greedily merges triangles that share an
 * edge while the result stays convex and small enough. The sign of a turn decides everything here,
 * so the outline is wound counter-clockwise before any ear is sought. Corners are matched by exact
 * equality, which works because pieces only ever copy the outline's own corners.
 */
#include "engine/physics/geometry/polygon.h"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

/// Positive when the path a, b, c turns left.
float Turn(Vec2 a, Vec2 b, Vec2 c) { return Cross(b - a, c - b); }

// Adding `count` before taking 1 keeps the unsigned index from wrapping below zero at corner 0.
float TurnAt(const Polygon& polygon, size_t i) {
  const size_t count = polygon.size();
  return Turn(polygon[(i + count - 1) % count], polygon[i], polygon[(i + 1) % count]);
}

void DropStraightCorners(Polygon& polygon) {
  for (size_t i = 0; i < polygon.size() && polygon.size() >= 3;) {
    if (TurnAt(polygon, i) == 0) {
      polygon.erase(polygon.begin() + i);
      // Removing a corner changes the turn at both its neighbours, one of which was already
      // passed.
      i = 0;
    } else {
      ++i;
    }
  }
}

bool IsConvex(const Polygon& polygon) {
  for (size_t i = 0; i < polygon.size(); ++i) {
    if (TurnAt(polygon, i) < 0) return false;
  }
  return true;
}

/// The corner that can be cut off with the shortest cut, which keeps slivers rare.
std::optional<size_t> FindEar(const Polygon& polygon) {
  std::optional<size_t> best;
  float shortestCut = 0;
  const size_t count = polygon.size();
  for (size_t i = 0; i < count; ++i) {
    const Vec2 a = polygon[(i + count - 1) % count], b = polygon[i], c = polygon[(i + 1) % count];
    const float cut = Dot(c - a, c - a);
    if (Turn(a, b, c) <= 0 || (best && cut >= shortestCut)) continue;
    const bool holdsCorner = std::ranges::any_of(polygon, [&](Vec2 p) {
      // Compared by value, so a repeat of one of the ear's own corners does not block it; a corner
      // on the cut does.
      return p != a && p != b && p != c && Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0;
    });
    if (holdsCorner) continue;
    best = i;
    shortestCut = cut;
  }
  return best;
}

std::vector<Polygon> Triangulate(Polygon rest) {
  std::vector<Polygon> triangles;
  while (rest.size() >= 3) {
    const size_t count = rest.size();
    // Only an outline that crosses itself has no ear; losing a corner untangles it sooner or later.
    const std::optional<size_t> ear = FindEar(rest);
    const size_t i = ear.value_or(0);
    if (ear) triangles.push_back({rest[(i + count - 1) % count], rest[i], rest[(i + 1) % count]});
    rest.erase(rest.begin() + i);
  }
  return triangles;
}

/// The two pieces as one, if they share an edge.
std::optional<Polygon> Join(const Polygon& a, const Polygon& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    for (size_t j = 0; j < b.size(); ++j) {
      // Two counter-clockwise pieces run along their shared edge in opposite directions.
      if (a[i] != b[(j + 1) % b.size()] || a[(i + 1) % a.size()] != b[j]) continue;
      Polygon joined;
      // Each piece leaves out its corner `i` or `j`, which the other supplies, so two triangles
      // give 2 + 2 = 4 corners.
      for (size_t k = 1; k < a.size(); ++k) joined.push_back(a[(i + k) % a.size()]);
      for (size_t k = 1; k < b.size(); ++k) joined.push_back(b[(j + k) % b.size()]);
      return joined;
    }
  }
  return std::nullopt;
}

}  // namespace

float SignedArea(std::span<const Vec2> polygon) {
  float twiceArea = 0;
  for (size_t i = 2; i < polygon.size(); ++i) twiceArea += Turn(polygon[0], polygon[i - 1], polygon[i]);
  return twiceArea / 2;
}

std::vector<Polygon> ConvexPieces(std::span<const Vec2> outline, size_t maxCorners) {
  if (!std::ranges::all_of(outline, [](Vec2 corner) { return IsFinite(corner); })) return {};
  Polygon polygon(outline.begin(), outline.end());
  DropStraightCorners(polygon);
  if (SignedArea(polygon) < 0) std::ranges::reverse(polygon);

  std::vector<Polygon> pieces = Triangulate(std::move(polygon));
  for (size_t i = 0; i < pieces.size(); ++i) {
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      std::optional<Polygon> joined = Join(pieces[i], pieces[j]);
      if (!joined || joined->size() > maxCorners || !IsConvex(*joined)) continue;
      pieces[i] = std::move(*joined);
      pieces.erase(pieces.begin() + j);
      // The loop's increment resumes at `i + 1`, so pieces refused earlier are tried again.
      j = i;  // The larger piece has new neighbours.
    }
  }
  // Only now, since a straight corner may be the end of an edge that `Join` has to match.
  for (Polygon& piece : pieces) DropStraightCorners(piece);
  return pieces;
}

}  // namespace engine
