// Points on and inside a body, for those who need them without asking the physics engine.

#include <algorithm>

#include "core/physical/physical_behaviour.h"
#include "core/utils/collections.h"
#include "core/utils/geometry.h"
#include "core/utils/queries.h"
#include "core/utils/random.h"
#include "engine/physics/collider.h"

namespace game {
namespace {

/// Pulls the lattice's outer points just inside a box collider.
constexpr float kLatticeShrink = 0.999f;
constexpr float kMinLatticeSpacing = 0.025f;
/// Keeps a resolution from a damaged file from stalling the game.
constexpr int kMaxGridRes = 64;

constexpr float kCirclePointsPerUnit = 4;
constexpr int kMinCirclePoints = 6;
constexpr int kMaxCirclePoints = 32;

/// The points of a lattice over `area`, row by row, without those that crowd an earlier one.
std::vector<Vec2> Lattice(const Bounds& area, int cells) {
  std::vector<Vec2> points;
  // Both ends are included, so 4 cells give up to 25 points, with the area's corners and edges
  // among them.
  for (int row = 0; row <= cells; ++row) {
    for (int column = 0; column <= cells; ++column) {
      // Columns and rows scale separately, so the cells stretch to the shape of the area.
      const Vec2 point = area.min + Vec2(column, row) * area.Size() / static_cast<float>(cells);
      const auto crowds = [&](Vec2 other) {
        return DistanceSquared(point, other) < Square(kMinLatticeSpacing);
      };
      // Tested against each point kept so far. Over an area 1 unit wide, 64 cells put neighbours
      // 0.016 apart: the second is dropped and the third, at 0.031, is kept.
      if (std::none_of(points.begin(), points.end(), crowds)) points.push_back(point);
    }
  }
  return points;
}

void AddOutlinePoints(Ref<Collider> collider, std::vector<Vec2>& points) {
  // These points are in the object's own space already, unlike the lattice, which is laid out in
  // world space.
  const Vec2 offset = collider->Offset();
  if (const auto polygon = collider.As<PolygonCollider>()) {
    for (const PolygonCollider::Path& path : polygon->Paths())
      for (Vec2 point : path) points.push_back(offset + point);
  } else if (const auto box = collider.As<BoxCollider>()) {
    for (Vec2 corner : {Vec2{1, 1}, Vec2{-1, 1}, Vec2{-1, -1}, Vec2{1, -1}})
      points.push_back(offset + corner * box->Size() * 0.5f);
  } else if (const auto circle = collider.As<CircleCollider>()) {
    const float radius = circle->Radius();
    // A radius of 0.5 gives 13 points. A radius of 0.1 would give 3 and is raised to 6; a radius
    // of 2 would give 51 and is cut to 32.
    const int count =
        Clamp(CeilToInt(kTau * radius * kCirclePointsPerUnit), kMinCirclePoints, kMaxCirclePoints);
    for (int i = 0; i < count; ++i) points.push_back(offset + FromAngle(360.f * i / count) * radius);
  }
}

}  // namespace

bool PhysicalBehaviour::IsInsideOf(std::span<const Ref<Collider>> shapes, Vec2 point) {
  return std::any_of(shapes.begin(), shapes.end(),
                     [&](Ref<Collider> shape) { return shape->Contains(point); });
}

Vec2 PhysicalBehaviour::GetAveragePosition(std::span<const Ref<PhysicalBehaviour>> bodies) {
  Vec2 sum;
  for (Ref<PhysicalBehaviour> body : bodies) sum += body->object->Position();
  // The divisor is at least 1, so an empty list does not divide by zero.
  return sum / static_cast<float>(Max(bodies.size(), 1u));
}

std::vector<Ref<Collider>> PhysicalBehaviour::FindSolidColliders() const {
  std::vector<Ref<Collider>> solid;
  for (Ref<Collider> collider : object->GetComponents<Collider>())
    if (!collider->IsTrigger() && !collider->IsBeingDestroyed()) solid.push_back(collider);
  return solid;
}

void PhysicalBehaviour::BakeColliderGridPoints() {
  const std::vector<Ref<Collider>> solid = FindSolidColliders();
  // Starts as a single point at the object's position, so that position is always within the area,
  // even if the colliders lie off to one side.
  Bounds area{object->Position(), object->Position()};
  for (Ref<Collider> collider : solid) area.Encapsulate(collider->WorldBounds());
  area = Bounds::FromCentre(area.Centre(), area.Size() * kLatticeShrink);

  LocalColliderGridPoints.clear();
  // The lower limit of 1 also keeps Lattice from dividing by zero cells.
  for (Vec2 point : Lattice(area, Clamp(GridRes, 1, kMaxGridRes)))
    if (IsInsideOf(solid, point)) LocalColliderGridPoints.push_back(object->InverseTransformPoint(point));
  // Added without the inside or spacing tests, so a shape too thin for the lattice to hit still
  // gets points.
  for (Ref<Collider> collider : solid) AddOutlinePoints(collider, LocalColliderGridPoints);
}

void PhysicalBehaviour::CalculateCircumference() {
  if (LocalColliderGridPoints.empty()) BakeColliderGridPoints();
  std::vector<Vec2> hull;
  Utils::ComputeConvexHull(LocalColliderGridPoints, hull);
  // Zero or more means measured, even when the hull has too few points to have a length.
  // WarnIfUnbaked takes a negative value to mean that no attempt was made.
  Circumference = 0;
  for (size_t i = 1; i < hull.size(); ++i) Circumference += Distance(hull[i - 1], hull[i]);
}

float PhysicalBehaviour::GetScaledCircumference() const {
  const Vec2 scale = object->LocalScale();
  // Uses the geometric mean of the two scales: 4 by 1 doubles the length. That is exact for
  // uniform scaling and an estimate otherwise. The inner abs keeps a mirrored body, with one
  // negative scale, from giving the root of a negative number.
  return std::abs(Circumference) * std::sqrt(std::abs(scale.x * scale.y));
}

// A body that has lost half its initial mass counts as having half its area.
float PhysicalBehaviour::ObjectAreaByMass() const { return rigidbody->Mass() / TrueInitialMass * ObjectArea; }

Vec2 PhysicalBehaviour::GetClosestPointTo(Vec2 point) const {
  // Falls back to the object's position when no collider yields a point.
  return Utils::ClosestPointOnAny(colliders, point).value_or(object->Position());
}

Vec2 PhysicalBehaviour::GetRandomGridPoint() const {
  WarnIfUnbaked();
  return Utils::PickRandom(LocalColliderGridPoints);
}

Vec2 PhysicalBehaviour::GetLowestGlobalGridPoint() const {
  WarnIfUnbaked();
  if (LocalColliderGridPoints.empty()) return {};
  // Heights are compared in world space, because the lowest point changes as the body turns.
  const auto height = [&](Vec2 point) { return object->TransformPoint(point).y; };
  return object->TransformPoint(Utils::GetMin(LocalColliderGridPoints, height));
}

void PhysicalBehaviour::WarnIfUnbaked() const {
  // Calculating the circumference bakes them, so without one there has been no attempt yet.
  if (LocalColliderGridPoints.empty() && Circumference < 0)
    LogWarning("{} hasn't baked their local collider grid points", object->Name());
}

Vec2 PhysicalBehaviour::GetNearestLocalHoldingPoint(Vec2 worldPoint, float& distanceSquared) const {
  const Vec2 local = object->InverseTransformPoint(worldPoint);
  Vec2 nearest;
  // With no holding positions this value is what the caller gets back, along with a default point,
  // so check the distance before using the point.
  distanceSquared = kLargestFloat;
  for (Vec2 grip : HoldingPositions) {
    // On a tie the later grip wins. Distances are in local space, so they leave out the object's
    // scale.
    if (DistanceSquared(grip, local) > distanceSquared) continue;
    distanceSquared = DistanceSquared(grip, local);
    nearest = grip;
  }
  return nearest;
}

Vec2 PhysicalBehaviour::GetWorldCenterOfMass() const {
  return rigidbody->IsDynamic() ? rigidbody->WorldCentreOfMass() : object->Position();
}

}  // namespace game
