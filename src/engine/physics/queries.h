#pragma once

#include <optional>
#include <vector>

#include "engine/math/bounds.h"

#include "engine/physics/collider.h"

namespace engine {

/// Which colliders a query sees: all by default, triggers too. A layer or a mask converts to one, and
/// `QueryFilter(mask).WithoutTriggers().AtMost(16)` says more.
struct QueryFilter {
  LayerMask layers = LayerMask::All();
  bool triggers = true;
  int maxResults = std::numeric_limits<int>::max();

  constexpr QueryFilter() = default;
  constexpr QueryFilter(LayerMask layers) : layers(layers) {}
  constexpr QueryFilter(Layer layer) : layers(layer) {}
  constexpr QueryFilter(std::initializer_list<Layer> list) : layers(list) {}

  constexpr QueryFilter WithoutTriggers() const {
    QueryFilter filter = *this;
    filter.triggers = false;
    return filter;
  }
  constexpr QueryFilter AtMost(int count) const {
    QueryFilter filter = *this;
    filter.maxResults = count;
    return filter;
  }
};

struct RayHit {
  Vec2 point;          // on the collider
  Vec2 normal;         // out of the collider
  float distance = 0;  // that the ray, or the circle's centre, travelled
  Ref<Collider> collider;
  Ref<Rigidbody> body;     // empty for a collider without one
  Ref<GameObject> object;  // of the body, or of the collider when it has none
};

/// Results are copies, so they can be walked while the scene changes. Only very long ones allocate.
using RayHits = SmallVector<RayHit, 16>;
using Overlaps = SmallVector<Ref<Collider>, 64>;

// Queries see enabled colliders where they are now, also while the game is paused, and give one result
// per collider. A cast skips any collider it starts in, and one of no length or direction hits nothing.
// Directions need not be unit vectors. The "All" casts list the nearest first.
namespace physics {

std::optional<RayHit> Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                              QueryFilter filter = {});
RayHits RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity, QueryFilter filter = {});
std::optional<RayHit> Linecast(Vec2 from, Vec2 to, QueryFilter filter = {});
RayHits LinecastAll(Vec2 from, Vec2 to, QueryFilter filter = {});
std::optional<RayHit> CircleCast(Vec2 origin, float radius, Vec2 direction, float distance = kInfinity,
                                 QueryFilter filter = {});
RayHits CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance = kInfinity,
                      QueryFilter filter = {});
/// The "All" casts into a list that the caller keeps and that is cleared first, so that a weapon casting
/// through a crowd at every step allocates nothing once the list has grown. Give the filter a limit to keep
/// the list short. Each gives the count.
int RaycastAll(Vec2 origin, Vec2 direction, float distance, QueryFilter filter, std::vector<RayHit>& results);
int LinecastAll(Vec2 from, Vec2 to, QueryFilter filter, std::vector<RayHit>& results);
int CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance, QueryFilter filter,
                  std::vector<RayHit>& results);

Overlaps OverlapPoint(Vec2 point, QueryFilter filter = {});
Overlaps OverlapCircle(Vec2 centre, float radius, QueryFilter filter = {});
/// The same into a list that the caller keeps and that is cleared first, as `OverlapCollider` below does.
int OverlapCircle(Vec2 centre, float radius, QueryFilter filter, std::vector<Ref<Collider>>& results);
Overlaps OverlapBox(Vec2 centre, Vec2 size, float degrees = 0, QueryFilter filter = {});
/// All others that overlap it, those of its own body too. Nothing while it is disabled.
Overlaps OverlapCollider(Ref<Collider> collider, QueryFilter filter = {});
/// The same into a list that the caller keeps and that is cleared first, so that a query made at every step
/// allocates nothing once the list has grown. Gives the count.
int OverlapCollider(Ref<Collider> collider, QueryFilter filter, std::vector<Ref<Collider>>& results);
/// One of the colliders at a point, or none.
Ref<Collider> ColliderAt(Vec2 point, QueryFilter filter = {});

/// Many point queries within one area for the price of one search of the world: it keeps the few colliders
/// that touch the area, and searches again only for a point outside it, or if the area held too many. It
/// sees the colliders as they were when it was made, less those destroyed or disabled since.
class PointQueries {
 public:
  PointQueries(const Bounds& area, QueryFilter filter);

  /// As `physics::ColliderAt`.
  Ref<Collider> ColliderAt(Vec2 point) const;
  /// Whether the box lies inside the area and clear of every collider's box, so that nothing there can be
  /// hit. False when it cannot tell.
  bool Clear(const Bounds& box) const;

 private:
  static constexpr int kMostKept = 48;

  struct Near {
    Ref<Collider> collider;
    Bounds bounds;
  };

  Bounds area;
  QueryFilter filter;
  bool kept = false;
  SmallVector<Near, kMostKept> near;
};

/// Point queries from many callers for the price of one search of the world for each square of it that their
/// points fall in. What it keeps of a square holds until the world changes: at the next step, or when
/// anything is moved by hand, made or reshaped. It answers as `physics::ColliderAt` does.
class PointGrid {
 public:
  explicit PointGrid(QueryFilter filter, float side = 1);

  Ref<Collider> ColliderAt(Vec2 point);

 private:
  /// A square holding more is searched afresh for each point.
  static constexpr uint32_t kMostKept = 48;
  static constexpr uint32_t kCrowded = ~uint32_t{0};

  struct Near {
    Ref<Collider> collider;
    Bounds bounds;
  };
  struct Square {
    uint64_t key = 0;
    uint64_t changes = 0;  // of the world when it was filled; stale ones are free
    uint32_t first = 0;    // in `near`
    uint32_t count = 0;    // or `kCrowded`
  };

  Square& Find(uint64_t key, uint64_t changes);
  void Fill(Square& square, int64_t column, int64_t row);
  void Grow(uint64_t changes);

  QueryFilter filter;
  float side;
  uint64_t changes = 0;
  uint32_t used = 0;
  std::vector<Square> squares;  // open addressing; the size is a power of two
  std::vector<Near> near;
};

}  // namespace physics
}  // namespace engine
