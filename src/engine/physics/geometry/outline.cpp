#include "engine/physics/geometry/outline.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {
namespace {

constexpr float kTolerance = 0.9f;  // pixels; enough to turn a staircase into a slope
constexpr float kMaxAreaChange = 0.15f;

class PixelMask {
 public:
  PixelMask(int width, int height) : width(width), height(height), cells(size_t(width) * height) {}

  bool operator()(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && cells[size_t(y) * width + x];
  }
  void Set(int x, int y) { cells[size_t(y) * width + x] = true; }

  /// Adds a pixel wherever two touch only at a corner, so that no outline touches itself.
  void BridgeCorners() {
    const PixelMask& solid = *this;
    for (bool changed = true; changed;) {
      changed = false;
      for (int y = 0; y + 1 < height; ++y) {
        for (int x = 0; x + 1 < width; ++x) {
          const bool left = solid(x, y), right = solid(x + 1, y);
          if (left == right || left != solid(x + 1, y + 1) || right != solid(x, y + 1)) continue;
          Set(left ? x + 1 : x, y);
          changed = true;
        }
      }
    }
  }

 private:
  int width, height;
  std::vector<uint8_t> cells;
};

/// Follows pixel edges with the solid side on the left, starting along the bottom of the given pixel, and
/// marks each pixel whose bottom edge it passes.
Polygon WalkBorder(const PixelMask& solid, int startX, int startY, PixelMask& passed) {
  Polygon corners;
  int x = startX, y = startY, dx = 1, dy = 0;
  do {
    if (dx == 1) passed.Set(x, y);
    x += dx;
    y += dy;
    const bool aheadLeft = solid(x + (dx - dy - 1) / 2, y + (dy + dx - 1) / 2);
    const bool aheadRight = solid(x + (dx + dy - 1) / 2, y + (dy - dx - 1) / 2);
    if (aheadLeft && !aheadRight) continue;
    corners.emplace_back(x, y);
    const int turn = aheadRight ? -1 : 1;
    dy = turn * std::exchange(dx, -turn * dy);
  } while (x != startX || y != startY || dx != 1);
  return corners;
}

/// Appends the corners in [first, last) that stand out from the line between the two (Douglas-Peucker).
void SimplifyRun(const Polygon& corners, size_t first, size_t last, float tolerance, Polygon& kept) {
  const Vec2 from = corners[first], along = Normalised(corners[last % corners.size()] - from);
  size_t farthest = first;
  float greatest = tolerance;
  for (size_t i = first + 1; i < last; ++i) {
    const float distance = std::abs(Cross(along, corners[i] - from));
    if (distance <= greatest) continue;
    greatest = distance;
    farthest = i;
  }
  if (farthest == first) return kept.push_back(from);
  SimplifyRun(corners, first, farthest, tolerance, kept);
  SimplifyRun(corners, farthest, last, tolerance, kept);
}

Polygon Simplify(const Polygon& corners) {
  size_t opposite = 0;
  for (size_t i = 1; i < corners.size(); ++i) {
    if (Distance(corners[i], corners[0]) > Distance(corners[opposite], corners[0])) opposite = i;
  }
  Polygon kept;
  SimplifyRun(corners, 0, opposite, kTolerance, kept);
  SimplifyRun(corners, opposite, corners.size(), kTolerance, kept);
  // A shape only a pixel or two thick does not survive being smoothed.
  const bool faithful = std::abs(SignedArea(kept) / SignedArea(corners) - 1) <= kMaxAreaChange;
  return faithful ? kept : corners;
}

}  // namespace

std::vector<Polygon> TraceOutlines(int width, int height, const std::function<bool(int, int)>& isSolid) {
  PixelMask solid(width, height), passed(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (isSolid(x, y)) solid.Set(x, y);
    }
  }
  solid.BridgeCorners();

  std::vector<Polygon> outlines;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!solid(x, y) || solid(x, y - 1) || passed(x, y)) continue;
      const Polygon border = WalkBorder(solid, x, y, passed);
      const bool isHole = SignedArea(border) < 0;
      if (!isHole) outlines.push_back(Simplify(border));
    }
  }
  return outlines;
}

}  // namespace engine
