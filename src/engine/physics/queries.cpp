/*
 * Answers casts and overlap tests by searching the solver world for nearby pieces and then testing
 * their exact shapes. A search draws a new number from the world's `queryCount` and stamps shapes
 * with it in `lastQuery`, which is how a collider of many pieces is reported once; a second search
 * begun inside a running one would overwrite those stamps. Casts go through `Cast`, overlaps
 * through `Collect`. `PointQueries` and `PointGrid` keep colliders with their boxes from one
 * search, and fall back to `physics::ColliderAt` where their lists cannot answer.
 */
#include "engine/physics/queries.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics/solver/world.h"

namespace engine::physics {

using namespace solver;

namespace {

// Distances default to infinity, but the end point and the share `reach / length` need a finite
// length.
constexpr float kMaxCastLength = 1e5f;

bool Sees(const QueryFilter& filter, const Shape& shape) {
  return filter.layers.Has(shape.layer) && (filter.triggers || !shape.isTrigger);
}

enum class Wanted { Nearest, All };

/// One ray or circle cast into `hits`, which it keeps either every hit in, or only the nearest so far.
template <class Hits>
class Cast {
 public:
  // Runs the entire cast, so `hits` is filled once the object exists.
  Cast(Vec2 origin, float radius, Vec2 heading, float distance, QueryFilter filter, Wanted wanted, Hits& hits)
      : probe(Piece::Circle(origin, NonNegative(radius, kMaxCastLength))),
        direction(ToBox(heading / std::hypot(heading.x, heading.y))),
        length(NonNegative(distance, kMaxCastLength)),
        reach(length),
        filter(filter),
        wanted(wanted),
        hits(hits) {
    const b2Vec2 from = probe.points[0], to = from + length * direction;
    // A zero heading was divided by its zero length, so `to` is NaN and fails `IsValid`. A zero
    // distance leaves `to` equal to `from`, and Box2D's tree asserts that a ray has length.
    if (!IsInWorld(origin) || !to.IsValid() || (to - from).LengthSquared() == 0) return;
    const b2Vec2 margin(probe.radius, probe.radius);
    // A circle of radius 0.5 cast from (0, 0) to (10, 0) sweeps the box from (-0.5, -0.5) to
    // (10.5, 0.5).
    swept = {b2Min(from, to) - margin, b2Max(from, to) + margin};
    if (world.ForEachOfFew(filter.layers, [&](Shape& shape) { return Try(shape), true; })) return;
    // The tree follows a thin line, so it would miss boxes that only the rim of a circle touches.
    // Circles search the swept box instead.
    if (probe.radius == 0) {
      world.BroadPhase().RayCast(this, {from, to, 1});
    } else {
      world.ForEachNear(swept, [&](const Piece& near) { Try(*near.shape); });
    }
  }

  /// Nearest first, and no more than the filter allows.
  void SortAndTrim() {
    // The search meets shapes in no order of distance, so trimming must wait until the hits are
    // sorted. The id settles ties, which keeps the order of equally distant hits independent of
    // the search. A negative limit counts as 0.
    std::ranges::sort(hits, {},
                      [](const RayHit& hit) { return std::pair(hit.distance, hit.collider->InstanceId()); });
    while (std::ssize(hits) > Max(filter.maxResults, 0)) hits.pop_back();
  }

  /// For Box2D's tree, which takes the answer as the share of the ray that is still of interest.
  float RayCastCallback(const b2RayCastInput&, int proxy) {
    // With `Wanted::Nearest`, a hit at 4 on a ray of length 10 returns 0.4, and the tree then
    // passes over boxes beyond it. With `Wanted::All`, `reach` stays at the full length and the
    // answer is 1.
    Try(*world.PieceOfProxy(proxy).shape);
    return reach / length;
  }

 private:
  void Try(Shape& shape) {
    // Stamped before testing, since the loop below goes through all pieces of the shape and
    // meeting another of them later would add nothing.
    if (!Sees(filter, shape) || std::exchange(shape.lastQuery, query) == query) return;
    std::optional<CastHit> first;
    const b2Transform& frame = shape.Frame();
    for (const Piece& piece : shape.pieces) {
      // Most pieces of a large shape, such as a map's, lie far from the path.
      if (!b2TestOverlap(piece.Box(frame), swept)) continue;
      // The limit shrinks with each hit, so a later one can replace `first` without comparing.
      // After a hit at 6, the next piece is cast only as far as 6.
      const float limit = first ? first->distance : reach;
      if (auto hit = CastCircle(piece, frame, probe.points[0], probe.radius, direction, limit)) first = hit;
    }
    // Asks about the whole shape, because a probe that starts inside one piece may still hit
    // another. This has to come before `hits` and `reach` change, or a skipped collider would hide
    // the ones behind it.
    if (!first || shape.Overlaps(probe, Unmoved())) return;

    // `reach` limited the cast above, so this hit is no farther than the one it replaces.
    if (wanted == Wanted::Nearest) {
      hits.clear();
      reach = first->distance;
    }
    // The distance is that of the circle's centre; stepping back along the normal by the radius
    // gives the point touched. With radius 0.5 and a wall at x = 5, a cast from x = 0 travels 4.5
    // and the point lies at 4.5 + 0.5 = 5.
    hits.push_back(
        {.point = FromBox(probe.points[0] + first->distance * direction - probe.radius * first->normal),
         .normal = FromBox(first->normal),
         .distance = first->distance,
         .collider = shape.owner,
         .body = shape.attached,
         .object = shape.Object()});
  }

  // Members are initialised in the order declared here: `query` needs `world`, and `reach` copies
  // `length`.
  World& world = World::Synced();
  const uint64_t query = ++world.queryCount;
  const Piece probe;
  const b2Vec2 direction;
  const float length;
  b2AABB swept;  // of the whole path
  float reach;
  const QueryFilter filter;
  const Wanted wanted;
  Hits& hits;
};

// `found` must arrive empty, as its whole size is held against the limit.
template <class Results>
void Collect(std::span<const Piece> probes, const b2Transform& frame, QueryFilter filter, const Shape* except,
             Results& found) {
  World& world = World::Synced();
  const uint64_t query = ++world.queryCount;
  // The limit is checked only after adding a result, so a limit of 0 would otherwise give one.
  if (filter.maxResults <= 0) return;
  for (const Piece& probe : probes) {
    world.ForEachNear(probe.Box(frame), filter.layers, [&](const Piece& near) {
      Shape& shape = *near.shape;
      if (!Sees(filter, shape) || &shape == except || shape.lastQuery == query ||
          !Overlap(probe, frame, near, shape.Frame()))
        return true;
      // Stamped only on a hit, unlike in `Cast::Try`: pieces are tested singly here, and after one
      // misses another may still overlap.
      shape.lastQuery = query;
      found.push_back(shape.owner);
      return std::ssize(found) < filter.maxResults;
    });
    // Returning false above ends the search for one probe only; this ends the rest.
    if (std::ssize(found) >= filter.maxResults) break;
  }
}

Overlaps Overlapping(std::span<const Piece> probes, const b2Transform& frame, QueryFilter filter,
                     const Shape* except = nullptr) {
  Overlaps found;
  Collect(probes, frame, filter, except, found);
  return found;
}

}  // namespace

std::optional<RayHit> Raycast(Vec2 origin, Vec2 direction, float distance, QueryFilter filter) {
  return CircleCast(origin, 0, direction, distance, filter);
}

RayHits RaycastAll(Vec2 origin, Vec2 direction, float distance, QueryFilter filter) {
  return CircleCastAll(origin, 0, direction, distance, filter);
}

std::optional<RayHit> Linecast(Vec2 from, Vec2 to, QueryFilter filter) {
  // Equal end points give no direction and no length, hence no hit.
  return Raycast(from, to - from, Distance(from, to), filter);
}

RayHits LinecastAll(Vec2 from, Vec2 to, QueryFilter filter) {
  return RaycastAll(from, to - from, Distance(from, to), filter);
}

std::optional<RayHit> CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                 QueryFilter filter) {
  RayHits hits;
  // The temporary does its work in its constructor and leaves at most one hit.
  Cast(origin, radius, direction, distance, filter, Wanted::Nearest, hits);
  return hits.empty() ? std::nullopt : std::optional(hits[0]);
}

RayHits CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance, QueryFilter filter) {
  RayHits hits;
  Cast(origin, radius, direction, distance, filter, Wanted::All, hits).SortAndTrim();
  return hits;
}

int RaycastAll(Vec2 origin, Vec2 direction, float distance, QueryFilter filter,
               std::vector<RayHit>& results) {
  return CircleCastAll(origin, 0, direction, distance, filter, results);
}

int LinecastAll(Vec2 from, Vec2 to, QueryFilter filter, std::vector<RayHit>& results) {
  return RaycastAll(from, to - from, Distance(from, to), filter, results);
}

int CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance, QueryFilter filter,
                  std::vector<RayHit>& results) {
  results.clear();
  Cast(origin, radius, direction, distance, filter, Wanted::All, results).SortAndTrim();
  return static_cast<int>(results.size());
}

Overlaps OverlapPoint(Vec2 point, QueryFilter filter) { return OverlapCircle(point, 0, filter); }

Overlaps OverlapCircle(Vec2 centre, float radius, QueryFilter filter) {
  // Written as a negation so that a NaN radius is refused too.
  if (!IsInWorld(centre) || !(radius >= 0)) return {};
  // Makes an infinite radius finite, yet longer than the diagonal of a square reaching
  // `kMaxCoordinate` each way, about 2.83 times that.
  const Piece circle = Piece::Circle(centre, Min(radius, 4 * kMaxCoordinate));
  return Overlapping({&circle, 1}, Unmoved(), filter);
}

int OverlapCircle(Vec2 centre, float radius, QueryFilter filter, std::vector<Ref<Collider>>& results) {
  results.clear();
  if (!IsInWorld(centre) || !(radius >= 0)) return 0;
  const Piece circle = Piece::Circle(centre, Min(radius, 4 * kMaxCoordinate));
  Collect({&circle, 1}, Unmoved(), filter, nullptr, results);
  return static_cast<int>(results.size());
}

Overlaps OverlapBox(Vec2 centre, Vec2 size, float degrees, QueryFilter filter) {
  const std::optional<Piece> box = BoxPiece(Bounded(size, kMaxCoordinate));
  if (!box || !IsInWorld(centre) || !std::isfinite(degrees)) return {};
  // The frame, not the piece, carries the centre and the turn.
  return Overlapping({&*box, 1}, {ToBox(centre), b2Rot(degrees * kDegToRad)}, filter);
}

Overlaps OverlapCollider(Ref<Collider> collider, QueryFilter filter) {
  // Dereferenced without a check, so the collider must exist.
  const Shape& shape = Shape::Of(*collider).Current();
  return shape.box ? Overlapping(shape.pieces, shape.Frame(), filter, &shape) : Overlaps();
}

int OverlapCollider(Ref<Collider> collider, QueryFilter filter, std::vector<Ref<Collider>>& results) {
  results.clear();
  const Shape& shape = Shape::Of(*collider).Current();
  if (shape.box) Collect(shape.pieces, shape.Frame(), filter, &shape, results);
  return static_cast<int>(results.size());
}

Ref<Collider> ColliderAt(Vec2 point, QueryFilter filter) {
  // The limit of 1 ends the search at the first match; which of several colliders that is depends
  // on the search order.
  const Overlaps found = OverlapPoint(point, filter.AtMost(1));
  return found.empty() ? nullptr : found[0];
}

PointQueries::PointQueries(const Bounds& box, QueryFilter filter) : area(box), filter(filter) {
  // Returning here leaves `kept` false, which sends later points to a full search.
  if (!IsFinite(box.min) || !IsFinite(box.max)) return;
  // Boxes only: a collider that does not quite reach the area costs a test of its shape later, which is
  // less than testing every one now.
  World& world = World::Synced();
  const uint64_t query = ++world.queryCount;
  bool crowded = false;
  world.ForEachNear({ToBox(box.min), ToBox(box.max)}, filter.layers, [&](const Piece& piece) {
    Shape& shape = *piece.shape;
    if (!Sees(filter, shape) || std::exchange(shape.lastQuery, query) == query) return true;
    // A 49th collider ends the search. The list is then incomplete, and `kept` stays false so that
    // it is not used.
    if (std::ssize(near) == kMostKept) {
      crowded = true;
      return false;
    }
    near.push_back({Ref<Collider>(shape.owner), shape.owner.WorldBounds()});
    return true;
  });
  kept = !crowded;
}

Ref<Collider> PointQueries::ColliderAt(Vec2 point) const {
  if (!kept || !area.Contains(point)) return physics::ColliderAt(point, filter);
  // The stored box rejects cheaply, then the reference and the enabled state weed out colliders
  // gone since, and the exact shape decides.
  for (const Near& each : near)
    if (each.bounds.Contains(point) && each.collider && each.collider->IsActiveAndEnabled() &&
        each.collider->Contains(point))
      return each.collider;
  return nullptr;
}

bool PointQueries::Clear(const Bounds& box) const {
  // Both are upright boxes, so two opposite corners inside prove the whole box inside.
  if (!kept || !area.Contains(box.min) || !area.Contains(box.max)) return false;
  return std::none_of(near.begin(), near.end(),
                      [&](const Near& each) { return each.bounds.Intersects(box); });
}

// The comparison also turns a NaN side into 1.
PointGrid::PointGrid(QueryFilter filter, float side) : filter(filter), side(side > 0 ? side : 1) {}

Ref<Collider> PointGrid::ColliderAt(Vec2 point) {
  // Rounds down, not towards zero: with side 1, x = -0.5 falls in column -1 and x = 0.5 in column
  // 0.
  const float column = std::floor(point.x / side), row = std::floor(point.y / side);
  // Within the world a square's place fits in a key.
  if (!IsInWorld(point) || !IsInWorld(Vec2(column, row))) return physics::ColliderAt(point, filter);
  const World& world = World::Synced();
  // Taking the new count makes the stored squares stale at once, without touching the table.
  // `near` has to go with them, since they index into it.
  if (world.Changes() != changes) {
    changes = world.Changes();
    used = 0;
    near.clear();
  }
  const auto x = static_cast<int64_t>(column), y = static_cast<int64_t>(row);
  // The unsigned cast keeps a negative row from spreading its sign into the column's half: column
  // 3, row -1 gives 0x3ffffffff.
  Square& square = Find(static_cast<uint64_t>(x) << 32 ^ static_cast<uint32_t>(y), changes);
  if (square.changes != changes) Fill(square, x, y);
  // Must precede the loop, because `kCrowded` is a marker and not a number of entries.
  if (square.count == kCrowded) return physics::ColliderAt(point, filter);
  for (uint32_t i = square.first; i < square.first + square.count; ++i) {
    const Near& each = near[i];
    if (each.bounds.Contains(point) && each.collider && each.collider->IsActiveAndEnabled() &&
        each.collider->Contains(point))
      return each.collider;
  }
  return nullptr;
}

PointGrid::Square& PointGrid::Find(uint64_t key, uint64_t current) {
  // Keeps the table at most half full, so the probing below meets a free slot and ends. 64 squares
  // take 32 entries, and the next one doubles them. An empty table grows here before its mask is
  // taken.
  if (2 * (used + 1) > squares.size()) Grow(current);
  const size_t mask = squares.size() - 1;
  // The mask keeps only low bits, which in the plain key come from the row alone. Multiplying and
  // folding the high half down lets the column count too.
  const uint64_t mixed = key * 0x9e3779b97f4a7c15u;
  for (size_t slot = (mixed ^ mixed >> 32) & mask;; slot = (slot + 1) & mask) {
    Square& square = squares[slot];
    if (square.changes == current && square.key == key) return square;
    // Squares are never freed singly, so a stale one proves that the key is not farther along. It
    // counts as taken only once its `changes` is set, which the caller must do before the next
    // `Find`.
    if (square.changes != current) {
      ++used;
      square.key = key;
      return square;
    }
  }
}

void PointGrid::Grow(uint64_t current) {
  // Doubling from 64 keeps the size a power of two, as the mask requires.
  std::vector<Square> old = std::exchange(squares, std::vector<Square>(Max(squares.size() * 2, size_t{64})));
  used = 0;
  for (const Square& square : old) {
    if (square.changes != current) continue;
    // Counts `used` up again and cannot grow the table in turn, as the moved squares fill at most
    // a quarter of it.
    Square& moved = Find(square.key, current);
    moved = square;
  }
}

void PointGrid::Fill(Square& square, int64_t column, int64_t row) {
  square.changes = changes;
  // A square's entries lie in one run of `near`, starting here.
  square.first = static_cast<uint32_t>(near.size());
  square.count = 0;
  const Vec2 corner = Vec2(static_cast<float>(column), static_cast<float>(row)) * side;
  // `ColliderAt`, the only caller, has already synced the world.
  World& world = World::Get();
  const uint64_t query = ++world.queryCount;
  world.ForEachNear({ToBox(corner), ToBox(corner + Vec2(side))}, filter.layers, [&](const Piece& piece) {
    Shape& shape = *piece.shape;
    if (!Sees(filter, shape) || std::exchange(shape.lastQuery, query) == query) return true;
    if (square.count == kMostKept) {
      // Drops the entries gathered so far but remembers the square as crowded, so that this search
      // is not repeated until the world changes.
      square.count = kCrowded;
      near.resize(square.first);
      return false;
    }
    near.push_back({Ref<Collider>(shape.owner), shape.owner.WorldBounds()});
    ++square.count;
    return true;
  });
}

}  // namespace engine::physics
