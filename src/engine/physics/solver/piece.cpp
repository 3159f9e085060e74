/*
 * Turns collider shapes into convex pieces, hands them to Box2D as fixtures and answers distance,
 * overlap, containment and cast queries on them. PieceBuilder applies its transform first and only
 * then judges size and position, so a polygon that scaling flattens, or that has a corner outside
 * the world, adds no piece. Gap takes the radii off the distance between the bare points; Overlap
 * and the doubtful cases of Contains rest on it, while CastCircle works out its own answer.
 */
#include "engine/physics/solver/piece.h"

#include <algorithm>

namespace engine::solver {
namespace {

constexpr float kMinRadius = 1e-3f;
constexpr float kMinEdge = 2e-3f;
constexpr float kMinArea = 1e-5f;
constexpr float kMinTurn = 1e-3f;  // sine of the angle at which a corner still counts as one
// Gap counts anything closer than this as contact, and Contains widens its reach by as much, so
// that its shortcuts agree with Gap.
constexpr float kTouchingGap = 1e-5f;

/// Drops corners that rounding or a flattening scale has merged, straightened or bent inwards.
void DropWeakCorners(Piece& piece) {
  for (int i = 0; i < piece.count && piece.count >= 3;) {
    const b2Vec2 in = piece.points[i] - piece.points[(i + piece.count - 1) % piece.count];
    const b2Vec2 out = piece.points[(i + 1) % piece.count] - piece.points[i];
    // Of (0,0), (1,0), (2,0), (2,2), (0,2), the corner (1,0) goes: both its edges are (1,0), so
    // their cross product is 0.
    if (in.Length() >= kMinEdge && b2Cross(in, out) > kMinTurn * in.Length() * out.Length()) {
      ++i;
      continue;
    }
    for (--piece.count; i < piece.count; ++i) piece.points[i] = piece.points[i + 1];
    // The neighbours of the dropped corner have new edges, so corners that passed before are
    // judged again.
    i = 0;
  }
}

// A fan of triangles from point 0: positive for anticlockwise corners, and 0 once fewer than three
// are left, which makes PolygonPiece refuse the piece.
float Area(const Piece& piece) {
  float twice = 0;
  for (int i = 2; i < piece.count; ++i) {
    twice += b2Cross(piece.points[i - 1] - piece.points[0], piece.points[i] - piece.points[0]);
  }
  return twice / 2;
}

std::optional<Piece> PolygonPiece(const Affine& transform, std::span<const Vec2> corners) {
  // A mirroring transform turns anticlockwise corners clockwise. Reading them backwards restores
  // the order on which the normals, the area and Contains depend.
  const bool mirrored = Cross(transform.x, transform.y) < 0;
  Piece piece;
  for (size_t i = 0; i < corners.size(); ++i) {
    const Vec2 corner = transform.Point(corners[mirrored ? corners.size() - 1 - i : i]);
    if (!IsInWorld(corner)) return std::nullopt;
    piece.points[piece.count++] = ToBox(corner);
  }
  DropWeakCorners(piece);
  return Area(piece) >= kMinArea ? std::optional(piece) : std::nullopt;
}

std::array<Vec2, 4> BoxCorners(Vec2 size) {
  // Without Abs, one negative side would make the corners run clockwise. A size of {-2, 4} gives
  // the half {1, 2}.
  const Vec2 half = Abs(size) / 2.f;
  return {-half, {half.x, -half.y}, half, {-half.x, half.y}};
}

}  // namespace

b2Vec2 Piece::Normal(int i) const {
  // The edge turned clockwise by a right angle: the bottom edge (1,0) gives (0,-1), which points
  // outwards only because the corners run anticlockwise.
  b2Vec2 normal = b2Cross(points[(i + 1) % count] - points[i], 1.f);
  normal.Normalize();
  return normal;
}

b2Vec2 Piece::Middle() const {
  b2Vec2 sum(0, 0);
  for (int i = 0; i < count; ++i) sum += points[i];
  return 1.f / count * sum;
}

float Piece::InnerRadius() const {
  if (count < 3) return radius;
  const b2Vec2 middle = Middle();
  float least = kInfinity;
  // Measures from the middle to the line of each edge; a box of 4 by 2 gives 2 and 1, so 1.
  for (int i = 0; i < count; ++i) least = Min(least, b2Dot(Normal(i), points[i] - middle));
  return Max(least, 0);
}

b2AABB Piece::Box(const b2Transform& frame) const {
  b2Vec2 low = b2Mul(frame, points[0]), high = low;
  for (int i = 1; i < count; ++i) {
    const b2Vec2 point = b2Mul(frame, points[i]);
    low = b2Min(low, point);
    high = b2Max(high, point);
  }
  return {low - b2Vec2(radius, radius), high + b2Vec2(radius, radius)};
}

b2DistanceProxy Piece::Proxy() const {
  b2DistanceProxy proxy;
  // The proxy keeps a pointer to the points, so this piece must outlive it.
  proxy.Set(points, count, radius);
  return proxy;
}

void Piece::CreateFixture(b2Body& body, b2FixtureDef definition) {
  b2CircleShape circle;
  b2EdgeShape segment;
  b2PolygonShape polygon;
  if (count == 1) {
    circle.m_p = points[0];
    circle.m_radius = radius;
    definition.shape = &circle;
  } else if (count == 2) {
    segment.SetTwoSided(points[0], points[1]);
    definition.shape = &segment;
  } else {
    // Filled by hand: `Set` welds corners by a rule of its own and aborts if too few are left.
    polygon.m_count = count;
    // The polygon's radius stays at Box2D's default skin, for which AddCapsule narrows its waist.
    polygon.m_centroid = Middle();
    for (int i = 0; i < count; ++i) {
      polygon.m_vertices[i] = points[i];
      polygon.m_normals[i] = Normal(i);
    }
    definition.shape = &polygon;
  }
  // Piece::Of reads this pointer back, so the piece must stay at its address while the fixture
  // lives. A vector of pieces must not grow or move its elements after this.
  definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
  fixture = body.CreateFixture(&definition);
}

void PieceBuilder::AddCircle(float radius) {
  // An uneven scale does not make an ellipse: the longer axis decides, so a radius of 1 scaled by
  // 2 and 3 becomes 3.
  AddPlacedCircle(transform.origin, radius * Max(Length(transform.x), Length(transform.y)));
}

void PieceBuilder::AddBox(Vec2 size) { AddPolygon(BoxCorners(size)); }

void PieceBuilder::AddCapsule(Vec2 size) {
  Vec2 along = transform.x * (size.x / 2), across = transform.y * (size.y / 2);
  // The longer side after scaling is the axis. A size of {1, 3}, unscaled, gives a radius of 0.5
  // and a reach of 1, so the ends are centred 1 either side of the origin.
  if (Length(along) < Length(across)) std::swap(along, across);
  const float radius = Length(across);
  const Vec2 axis = Normalised(along);
  const float reach = Length(along) - radius;
  AddPlacedCircle(transform.origin + axis * reach, radius);
  // An almost round capsule is the one circle already added; a reach that is not a number stops
  // here too.
  if (!(reach >= kMinEdge)) return;
  AddPlacedCircle(transform.origin - axis * reach, radius);
  // The waist gives up its skin, so that it lies flush with the ends.
  const float halfWidth = Max(radius - b2_polygonRadius, radius / 2);
  // The scale is already in these lengths, so the waist is built in a frame of unit axes. Half the
  // radius is the least half width, since a thin capsule could otherwise lose its whole waist to
  // the skin.
  PieceBuilder({axis, Perpendicular(axis), transform.origin}, pieces).AddBox({2 * reach, 2 * halfWidth});
}

void PieceBuilder::AddSegment(Vec2 from, Vec2 to) {
  from = transform.Point(from);
  to = transform.Point(to);
  if (!IsInWorld(from) || !IsInWorld(to) || Distance(from, to) < kMinEdge) return;
  pieces.push_back({.count = 2, .points = {ToBox(from), ToBox(to)}});
}

void PieceBuilder::AddPolygon(std::span<const Vec2> corners) {
  if (const std::optional<Piece> piece = PolygonPiece(transform, corners)) pieces.push_back(*piece);
}

void PieceBuilder::AddPlacedCircle(Vec2 centre, float radius) {
  if (IsInWorld(centre) && radius >= kMinRadius && radius <= kMaxCoordinate) {
    pieces.push_back(Piece::Circle(centre, radius));
  }
}

std::optional<Piece> BoxPiece(Vec2 size) { return PolygonPiece({}, BoxCorners(size)); }

b2DistanceOutput Gap(const Piece& a, const b2Transform& frameA, const Piece& b, const b2Transform& frameB) {
  // The last argument makes Box2D ignore the radii, which are taken off below.
  const b2DistanceInput input{a.Proxy(), b.Proxy(), frameA, frameB, false};
  b2SimplexCache cache{};
  b2DistanceOutput gap;
  b2Distance(&gap, &cache, &input);

  const b2Vec2 direction = gap.distance > 0 ? 1 / gap.distance * (gap.pointB - gap.pointA) : b2Vec2(0, 0);
  // Neither point may pass the other. With centres 5 apart, radii 2 and 1 leave a gap of 2; radii
  // 4 and 3 move the points by 4 and 1, so they meet.
  const float intoA = Min(a.radius, gap.distance), intoB = Min(b.radius, gap.distance - intoA);
  gap.pointA += intoA * direction;
  gap.pointB -= intoB * direction;
  gap.distance -= intoA + intoB;
  if (gap.distance < kTouchingGap) gap.distance = 0;
  return gap;
}

bool Overlap(const Piece& a, const b2Transform& frameA, const Piece& b, const b2Transform& frameB) {
  return Gap(a, frameA, b, frameB).distance == 0;
}

// The corners run anticlockwise, so a point is inside when it lies left of every edge, and outside when it
// lies beyond the rim of any one. Only points in the rim itself are left to the distance solver.
bool Contains(const Piece& piece, const b2Transform& frame, b2Vec2 point) {
  const b2Vec2 local = b2MulT(frame, point);
  const float reach = piece.radius + kTouchingGap;
  if (piece.count == 1) return b2DistanceSquared(local, piece.points[0]) < Square(reach);
  if (piece.count < 3) return Overlap(piece, frame, Piece::Circle(FromBox(point), 0), Unmoved());

  bool inside = true;
  for (int i = 0; i < piece.count; ++i) {
    const b2Vec2 edge = piece.points[(i + 1) % piece.count] - piece.points[i];
    const float side = b2Cross(edge, local - piece.points[i]);
    if (side >= 0) continue;
    // The cross product is the distance from the edge's line times the edge's length, so the reach
    // is scaled by that length too.
    if (-side >= reach * edge.Length()) return false;
    // Within the rim of this edge's line, but a later edge may still rule the point out.
    inside = false;
  }
  return inside || Overlap(piece, frame, Piece::Circle(FromBox(point), 0), Unmoved());
}

// A ray against the piece grown by the circle: its edges moved outwards, and a circle on each corner.
std::optional<CastHit> CastCircle(const Piece& piece, const b2Transform& frame, b2Vec2 origin, float radius,
                                  b2Vec2 direction, float maxDistance) {
  origin = b2MulT(frame, origin);
  direction = b2MulT(frame.q, direction);
  radius += piece.radius;
  std::optional<CastHit> nearest;
  const auto consider = [&](float distance, b2Vec2 normal) {
    // Also refuses no number, which a piece whose body has just overflowed gives.
    if (!(distance >= 0 && distance <= maxDistance)) return;
    // Shrinking the limit lets a later candidate replace this one only if it is no farther.
    maxDistance = distance;
    nearest = {distance, b2Mul(frame.q, normal)};
  };

  for (int i = 0; i < piece.count; ++i) {
    const b2Vec2 toCorner = piece.points[i] - origin;
    const float aside = b2Cross(direction, toCorner);
    if (std::abs(aside) < radius) {
      // Where the ray enters the corner's circle. Along (1,0) from the origin, a corner at (5,3)
      // with radius 5 has an offset of 3, so the distance is 5 - 4 = 1.
      const float distance = b2Dot(direction, toCorner) - std::sqrt(Square(radius) - Square(aside));
      b2Vec2 normal = distance * direction - toCorner;
      normal.Normalize();
      consider(distance, normal);
    }
    if (piece.count == 1) break;

    // Both edges of a corner judge its side by the same sum, so no ray slips between them.
    const b2Vec2 normal = piece.Normal(i), toNext = piece.points[(i + 1) % piece.count] - origin;
    const float approach = -b2Dot(normal, direction), shift = radius * b2Cross(direction, normal);
    // Only an edge that faces the ray counts, and its moved ends must lie on opposite sides of the
    // ray or on it. A segment comes through here once in each direction, so it can be hit from
    // both sides.
    if (approach > 0 && (aside + shift) * (b2Cross(direction, toNext) + shift) <= 0) {
      consider((-b2Dot(normal, toCorner) - radius) / approach, normal);
    }
  }
  return nearest;
}

}  // namespace engine::solver
