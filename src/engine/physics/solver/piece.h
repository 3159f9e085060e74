#pragma once

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <optional>
#include <span>
#include <vector>

#include "engine/math/affine.h"
#include "engine/physics/solver/convert.h"

namespace engine::solver {

class Shape;

/// A convex part of a collider: a circle (one point), a segment (two) or an anticlockwise polygon.
/// Tests on pieces are exact, without the skin that Box2D gives to polygons.
struct Piece {
  Shape* shape = nullptr;
  b2Fixture* fixture = nullptr;
  int count = 0;
  float radius = 0;
  b2Vec2 points[b2_maxPolygonVertices];

  static Piece Circle(Vec2 centre, float radius) {
    return {.count = 1, .radius = radius, .points = {ToBox(centre)}};
  }
  static const Piece& Of(b2Fixture& fixture) {
    return *reinterpret_cast<Piece*>(fixture.GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
  }

  /// Outward, of the edge that starts at point `i`.
  b2Vec2 Normal(int i) const;
  b2Vec2 Middle() const;
  /// Of the largest circle about the middle that fits inside.
  float InnerRadius() const;
  b2AABB Box(const b2Transform& frame) const;
  b2DistanceProxy Proxy() const;
  void CreateFixture(b2Body& body, b2FixtureDef definition);
};

/// Takes shapes in a collider's own space and keeps those that are sound once transformed.
class PieceBuilder {
 public:
  PieceBuilder(const Affine& transform, std::vector<Piece>& pieces) : transform(transform), pieces(pieces) {}

  void AddCircle(float radius);
  void AddBox(Vec2 size);
  void AddCapsule(Vec2 size);
  void AddSegment(Vec2 from, Vec2 to);
  /// Convex and anticlockwise, with no more corners than a piece holds.
  void AddPolygon(std::span<const Vec2> corners);

 private:
  void AddPlacedCircle(Vec2 centre, float radius);

  Affine transform;
  std::vector<Piece>& pieces;
};

/// The piece for a box, unless it is degenerate.
std::optional<Piece> BoxPiece(Vec2 size);

/// The closest points of two pieces. Where they overlap, the distance is 0 and the points coincide.
b2DistanceOutput Gap(const Piece& a, const b2Transform& frameA, const Piece& b, const b2Transform& frameB);
bool Overlap(const Piece& a, const b2Transform& frameA, const Piece& b, const b2Transform& frameB);
/// The same as an overlap with a circle of no radius at the point, and cheap for points well inside or
/// outside.
bool Contains(const Piece& piece, const b2Transform& frame, b2Vec2 point);

struct CastHit {
  float distance;
  b2Vec2 normal;
};

/// Where a circle that starts outside the piece first meets it. `direction` is a unit vector.
std::optional<CastHit> CastCircle(const Piece& piece, const b2Transform& frame, b2Vec2 origin, float radius,
                                  b2Vec2 direction, float maxDistance);

}  // namespace engine::solver
