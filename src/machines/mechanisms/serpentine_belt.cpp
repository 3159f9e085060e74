/*
 * Couples the spin of two bodies as a belt round both would, and draws that belt. Each frame
 * gathers the collider grid points of both bodies in world space and makes their convex hull the
 * line; the same hull then serves to tell whether the pointer is on the belt. Each physics step
 * pulls the two spins towards the gear ratio, which is recalculated when the scales change. A belt
 * that has lost either body destroys itself, and its line object with it.
 */
#include "machines/mechanisms/serpentine_belt.h"

#include <utility>

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/geometry.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"
#include "frontend/settings/preferences.h"

namespace game {
namespace {

constexpr float kPointerTolerance = 0.02f;  // beyond the belt's width
constexpr float kSmallestCircumference = 0.01f;
constexpr float kSmallestRatio = 0.01f;
constexpr float kLargestRatio = 1000;

int GridPointsOf(const Ref<PhysicalBehaviour>& body) { return body ? body->LocalGridPointLength() : 0; }

}  // namespace

COMPONENT(SerpentineBeltBehaviour) {
  type.Saved(FIELDS(Self, Other));
  type.Runtime(FIELDS(LineRenderer));
  type.Runtime(GETTERS(GearRatio));
}

void SerpentineBeltBehaviour::OnCreate() {
  lineRendererGm = Instantiate(Load<Prefab>("Prefabs/SerpentineBelt"), object);
  LineRenderer = lineRendererGm->GetComponent<engine::LineRenderer>();
  LineRenderer->SetColor(kColour);
  LineRenderer->width = kWidth;
  // Hidden until UpdateBelt has enough points to draw.
  LineRenderer->enabled = false;
}

void SerpentineBeltBehaviour::OnFirstFrame() {
  ReallocatePointArray();
  RecalculateGearRatio();
}

void SerpentineBeltBehaviour::ReallocatePointArray() {
  const bool both = Self && Other;
  worldPointArray.resize(both ? GridPointsOf(Self) + GridPointsOf(Other) : 0);
}

void SerpentineBeltBehaviour::RecalculateGearRatio() {
  if (!Self || !Other) return;
  // A negative circumference marks one not yet calculated.
  for (PhysicalBehaviour* body : {&*Self, &*Other})
    if (body->Circumference < 0) body->CalculateCircumference();
  const float self = Max(Self->GetScaledCircumference(), kSmallestCircumference);
  const float other = Max(Other->GetScaledCircumference(), kSmallestCircumference);
  // Circumferences of 6 and 3 give a ratio of 2: the other body should turn twice as fast as this
  // one. The floors above and the clamp keep the ratio above zero, as the physics step divides by
  // it.
  gearRatio = Clamp(self / other, kSmallestRatio, kLargestRatio);
}

void SerpentineBeltBehaviour::OnFrame() {
  if (!Self || !Other) return Destroy(this);
  // A belt from a body to itself is neither drawn nor given a ratio here.
  if (Self != Other) {
    const float scale =
        LengthSquared(Self->object->LocalScale()) * LengthSquared(Other->object->LocalScale());
    if (!Approximately(scale, lastScale)) {
      RecalculateGearRatio();
      lastScale = scale;
    }
    // Comes before the pointer check, which measures against the hull made here.
    UpdateBelt();
  }
  CheckMouseInput();
}

void SerpentineBeltBehaviour::RecalculatePointArray() {
  const int own = GridPointsOf(Self);
  // The number of grid points may have changed since the last frame; the array must fit before it
  // is filled by index.
  if (static_cast<int>(worldPointArray.size()) != own + GridPointsOf(Other)) ReallocatePointArray();
  int next = 0;
  for (const PhysicalBehaviour* body : {&*Self, &*Other})
    for (Vec2 local : body->LocalColliderGridPoints)
      worldPointArray[next++] = body->object->TransformPoint(local);
}

void SerpentineBeltBehaviour::UpdateBelt() {
  RecalculatePointArray();
  // Two points or fewer enclose nothing, so there is no belt to show.
  if (worldPointArray.size() <= 2) {
    LineRenderer->enabled = false;
    return;
  }
  LineRenderer->enabled = true;
  Utils::ComputeConvexHull(worldPointArray, vertices);
  // The hull ends where it began; the line closes itself. The two buffers change places, so that neither
  // allocates once both are large enough.
  linePositionBuffer.assign(vertices.begin(), vertices.end() - (vertices.size() > 1 ? 1 : 0));
  std::swap(LineRenderer->positions, linePositionBuffer);
}

void SerpentineBeltBehaviour::OnPhysicsStep() {
  if (!Self || !Other || Self == Other) return;
  Rigidbody& self = *Self->rigidbody;
  Rigidbody& other = *Other->rigidbody;
  // Both spins are read before either is set, so the second correction does not see the first.
  const float a = kRetention * self.AngularVelocity();
  const float b = kRetention * other.AngularVelocity();
  // Each body makes up half of its gap. At a retention of 1 and a ratio of 2, spins of 10 and 0
  // become 5 and 10, which fit the ratio; from there both corrections are zero.
  self.SetAngularVelocity(self.AngularVelocity() + (b / gearRatio - a) * 0.5f);
  other.SetAngularVelocity(other.AngularVelocity() + (a * gearRatio - b) * 0.5f);
}

// The hover base has let go of the pointer already, as the belt was disabled on its way out.
void SerpentineBeltBehaviour::OnDestroy() { Destroy(lineRendererGm); }

Bounds SerpentineBeltBehaviour::GetVisualBounds() const {
  return LineRenderer->enabled ? LineRenderer->WorldBounds() : Bounds{};
}

bool SerpentineBeltBehaviour::IsMouseInsideCollider() const {
  const Vec2 pointer = Global::main->MousePosition;
  // Squared, to be compared with squared distances without taking a root.
  const float reach = Square(kWidth + kPointerTolerance);
  const size_t count = vertices.size();
  for (size_t i = 0; i < count; ++i) {
    // The remainder joins the last vertex to the first; with no vertices the loop does not run and
    // the pointer is outside.
    if (Utils::SqrdDistanceFromPointToLineSegment(pointer, vertices[i], vertices[(i + 1) % count]) <= reach)
      return true;
  }
  return false;
}

void SerpentineBeltBehaviour::OnMouseOverlapEvent(bool overlap) {
  // With outlines turned off in the preferences, hovering leaves the belt in its usual colour and
  // layer.
  const bool marked = overlap && UserPreferenceManager::Current().ShowOutlines;
  LineRenderer->SetColor(marked ? colors::kRed : kColour);
  lineRendererGm->SetLayer(marked ? Layer::ScreenUI : Layer::Default);
}

}  // namespace game
