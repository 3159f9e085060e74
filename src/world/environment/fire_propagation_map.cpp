/*
 * Spreads fire over a set of points on a body, each with an intensity and a short list of
 * neighbours. Points that were not authored are laid out over the collider on creation, and the
 * first frame gives each its own softness. IgniteAt sets points to full intensity, and each
 * physics step then carries fire along the links, or lets it fade once the body is out. `glowing`
 * keeps the steps running until that fade is done. Neighbour lists hold indices into `Points`, so
 * a change to the points calls for CalculateNeighbours afterwards.
 */
#include "world/environment/fire_propagation_map.h"

#include <algorithm>
#include <cmath>

#include "core/physical/physical_behaviour.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"

namespace game {
namespace {

// A softness of 0 would give a factor of 1, and the point would never change.
constexpr float kLeastSoftness = 0.001f;
/// Below this everywhere, a map that is not on fire has nothing left to do.
constexpr float kOut = 0.0001f;
// Points that coincide have no direction to push in, and dividing by their distance would fail.
constexpr float kLeastRepulsionDistance = 0.00001f;
constexpr float kRepulsionStrength = 0.002f;
/// Squared, in grid steps: neighbours lie within two steps.
constexpr float kNeighbourReach = 4;

/// The per-step factor of an approach at that rate, (x - target) × factor + target.
float StepFactor(float rate) { return std::exp(-rate * Time::kStep); }

// Moves the value part of the way: from 0 towards 1 with a factor of 0.9 it reaches 0.1, then
// 0.19. A NaN becomes 0 here, before it can pass from point to point.
float Approach(float value, float target, float factor) {
  const float result = (value - target) * factor + target;
  return std::isnan(result) ? 0 : result;
}

}  // namespace

STRUCT(LocalFirePropagationMap::BurnPoint) {
  type.Authored(FIELDS(LocalPoint, FireIntensity, Softness, NeighbourIndices));
}

COMPONENT(LocalFirePropagationMap) {
  type.Authored(FIELDS(Collider, Points, CalculationOffset, Randomisation, MergeDistanceMultiplier, GridStep,
                       FireIntensityDampening, FireSpreadSpeed));
  type.Runtime(FIELDS(RandomisedIndices, phys));
  type.Operations(METHODS(CalculatePoints, StepRepulse, MergeByDistance, CalculateNeighbours));
}

void LocalFirePropagationMap::OnCreate() {
  phys = object->GetComponent<PhysicalBehaviour>();
  if (!Collider) Collider = object->GetComponent<engine::Collider>();
  // Authored points are kept as they are. Either way the lists are checked below, before any step
  // follows them.
  if (Points.empty() && Collider) {
    CalculatePoints();
    CalculateNeighbours();
  }
  DropBrokenNeighbours();
}

void LocalFirePropagationMap::OnFirstFrame() {
  // Replaces any authored softness, so that fire creeps unevenly over the body.
  for (BurnPoint& point : Points) point.Softness = Random::Range(kLeastSoftness, 1);
  RandomisedIndices.resize(Points.size());
  for (int i = 0; i < static_cast<int>(RandomisedIndices.size()); ++i) RandomisedIndices[i] = i;
  // A Fisher-Yates shuffle: each place, from the last down, swaps with a random one at or before
  // it. The upper bound is exclusive, hence i + 1, which lets an entry stay where it is.
  for (int i = static_cast<int>(RandomisedIndices.size()) - 1; i > 0; --i)
    std::swap(RandomisedIndices[i], RandomisedIndices[Random::RangeInt(0, i + 1)]);
  UpdateFactors();
}

/// Templates are content: an index that points nowhere is left out.
void LocalFirePropagationMap::DropBrokenNeighbours() {
  const int count = static_cast<int>(Points.size());
  for (int i = 0; i < count; ++i) {
    std::vector<int>& neighbours = Points[i].NeighbourIndices;
    std::erase_if(neighbours, [&](int n) { return n < 0 || n >= count || n == i; });
    // Keeps the first entries in their authored order, whatever their distance.
    if (neighbours.size() > kMostNeighbours) neighbours.resize(kMostNeighbours);
  }
}

void LocalFirePropagationMap::UpdateFactors() {
  const bool rates = factorsSpreadSpeed != FireSpreadSpeed || factorsDampening != FireIntensityDampening;
  factorsSpreadSpeed = FireSpreadSpeed;
  factorsDampening = FireIntensityDampening;
  // One entry for each point, since the step indexes `factors` with the same indices as `Points`.
  factors.resize(Points.size());
  for (size_t i = 0; i < Points.size(); ++i) {
    Factors& own = factors[i];
    const float softness = Points[i].Softness;
    if (!rates && own.softness == softness) continue;
    // The softness scales the rate inside the exponent, so doubling it squares the factor: 0.9
    // becomes 0.81, and the point changes faster.
    own = {softness, StepFactor(FireSpreadSpeed * softness), StepFactor(FireIntensityDampening * softness)};
  }
}

void LocalFirePropagationMap::OnPhysicsStep() {
  const bool onFire = phys && phys->OnFire();
  // A body that is out still needs steps until its last points have faded.
  if (!onFire && !glowing) return;
  // Only compares, unless a softness or a rate has changed.
  UpdateFactors();

  float hottest = 0;
  BurnPoint* points = Points.data();
  // Works in place and in order, so fire can cross several links in one step where the indices
  // ascend.
  for (size_t i = 0, count = Points.size(); i < count; ++i) {
    BurnPoint& point = points[i];
    // Fire flows only from the hotter to the cooler point, at the softness of the one that changes.
    for (const int n : point.NeighbourIndices) {
      // Lists go stale when points are merged away, until their neighbours are calculated again.
      if (static_cast<size_t>(n) >= count) continue;
      BurnPoint& neighbour = points[n];
      // The hotter point gives nothing up: with 1 beside 0 and a spread factor of 0.9, the cooler
      // rises to 0.1 and the hotter stays at 1. Intensities therefore do not fall while the body
      // burns.
      if (neighbour.FireIntensity > point.FireIntensity)
        point.FireIntensity = Approach(point.FireIntensity, neighbour.FireIntensity, factors[i].spread);
      else
        neighbour.FireIntensity = Approach(neighbour.FireIntensity, point.FireIntensity, factors[n].spread);
    }
    if (!onFire) point.FireIntensity = Approach(point.FireIntensity, 0, factors[i].fade);
    hottest = Max(hottest, point.FireIntensity);
  }
  glowing = hottest > kOut;
}

void LocalFirePropagationMap::IgniteAt(Vec2 worldPoint) {
  if (Points.empty()) return;
  // Without this, points lit on a body that is not on fire would neither spread nor fade.
  glowing = true;
  const Vec2 nearest = Collider ? Collider->ClosestPoint(worldPoint) : worldPoint;
  const Vec2 local = object->InverseTransformPoint(nearest);

  // Squared, to match LengthSquared: a grid step of 0.2 gives 0.04.
  const float reach = GridStep * GridStep;
  float best = kInfinity;
  BurnPoint* closest = nullptr;
  for (BurnPoint& point : Points) {
    const float distance = LengthSquared(point.LocalPoint - local);
    if (distance < reach) point.FireIntensity = 1;
    if (distance < best) {
      best = distance;
      closest = &point;
    }
  }
  // Lights the nearest point even when none lies within a grid step, so that sparse points still
  // catch.
  if (closest) closest->FireIntensity = 1;
}

// Walks at most one lap from a random start, with a chance of 1 / count to stop after each point,
// and returns the last point it met above `minimum`. With 10 points it visits about 6.5 on
// average. A result of -1 means that it met none before it stopped, so callers must handle that
// even while something burns.
int LocalFirePropagationMap::GetRandomFireyIndex(float minimum) const {
  const int count = static_cast<int>(Points.size());
  if (count == 0) return -1;
  const float stopChance = 1.f / static_cast<float>(count);
  int index = Random::RangeInt(0, count);
  int found = -1;
  for (int visited = 0; visited < count; ++visited) {
    index = (index + 1) % count;
    if (Points[index].FireIntensity > minimum) found = index;
    if (Random::Value() < stopChance) break;
  }
  return found;
}

// ---- Authoring

void LocalFirePropagationMap::CalculatePoints() {
  Points.clear();
  if (!Collider || !(GridStep > 0)) return;
  const Bounds bounds = Collider->WorldBounds();
  const Vec2 size = bounds.Size();
  // Rounded up to cover the far edge: a box of 0.9 by 0.5 with a step of 0.2 gives 5 columns and 3
  // rows.
  const int columns = CeilToInt(size.x / GridStep);
  const int rows = CeilToInt(size.y / GridStep);
  Points.reserve(static_cast<size_t>(Max(columns, 0)) * static_cast<size_t>(Max(rows, 0)));
  for (int u = 0; u < columns; ++u) {
    for (int v = 0; v < rows; ++v) {
      const Vec2 candidate = bounds.min + Vec2{static_cast<float>(u), static_cast<float>(v)} * GridStep +
                             CalculationOffset + Random::InsideUnitCircle() * (Randomisation * GridStep);
      // The box also covers space outside the shape, so candidates there are dropped. The rest are
      // stored in the object's space and follow it as it moves.
      if (Collider->Contains(candidate))
        Points.push_back({.LocalPoint = object->InverseTransformPoint(candidate)});
    }
  }
  Points.shrink_to_fit();
}

void LocalFirePropagationMap::StepRepulse() {
  const float push = Time::Delta() * kRepulsionStrength;
  for (size_t j = 0; j < Points.size(); ++j) {
    for (size_t k = j + 1; k < Points.size(); ++k) {
      const Vec2 away = Points[j].LocalPoint - Points[k].LocalPoint;
      const float distance = Length(away);
      if (distance <= kLeastRepulsionDistance) continue;
      const float d4 = Square(Square(distance));
      // The push falls with the fourth power of the distance, so twice as far apart means a
      // sixteenth of it. Within a pair the earlier point is the one that moves.
      Points[j].LocalPoint += away / distance * (push / (4 * d4 / GridStep));
    }
  }
  if (!Collider) return;
  // Pushed points may have left the shape, so each is brought back through world space, where the
  // collider works.
  for (BurnPoint& point : Points)
    point.LocalPoint =
        object->InverseTransformPoint(Collider->ClosestPoint(object->TransformPoint(point.LocalPoint)));
}

void LocalFirePropagationMap::MergeByDistance() {
  // Compared with squared distances, so the multiplier acts on the square: 0.25 merges points
  // closer than half a grid step.
  const float threshold = GridStep * (MergeDistanceMultiplier * GridStep);
  std::vector<BurnPoint> kept;
  kept.reserve(Points.size());
  for (size_t i = 0; i < Points.size(); ++i) {
    bool crowded = false;
    // Looks at later points alone, so the last of a cluster survives. In a chain where A is near B
    // and B near C, both A and B go, even if A is far from C.
    for (size_t j = i + 1; j < Points.size() && !crowded; ++j)
      crowded = LengthSquared(Points[i].LocalPoint - Points[j].LocalPoint) < threshold;
    if (!crowded) kept.push_back(Points[i]);
  }
  Points = std::move(kept);
}

void LocalFirePropagationMap::CalculateNeighbours() {
  // Squared like the distances: a grid step of 0.2 gives 0.16, a reach of 0.4.
  const float reach = kNeighbourReach * GridStep * GridStep;
  const int count = static_cast<int>(Points.size());
  for (int i = 0; i < count; ++i) {
    // -1 marks an empty slot. The initialisers must match kMostNeighbours in number, since a
    // further slot would start at 0, which is a real index.
    int slots[kMostNeighbours] = {-1, -1, -1};
    float best[kMostNeighbours] = {kInfinity, kInfinity, kInfinity};
    for (int j = 0; j < count; ++j) {
      if (j == i) continue;
      const float distance = LengthSquared(Points[i].LocalPoint - Points[j].LocalPoint);
      for (int k = 0; k < kMostNeighbours; ++k) {
        // A closer point takes the slot, and the one that held it is dropped rather than moved down.
        if (distance < best[k] && distance < reach && std::ranges::find(slots, j) == std::end(slots)) {
          slots[k] = j;
          best[k] = distance;
        }
      }
    }
    // A link may be listed by one of its two points alone. The physics step still carries fire
    // along it both ways.
    std::vector<int>& neighbours = Points[i].NeighbourIndices;
    neighbours.clear();
    for (const int slot : slots)
      if (slot >= 0) neighbours.push_back(slot);
  }
}

}  // namespace game
