/*
 * Holds a beam on one target at a time and destroys it after enough exposure. A physics step
 * either searches along the barrel or, with a target held, notifies its parts, tests the aim and
 * adds to the exposure. ComputeBeam then refreshes the curve and targetPosition, which the next
 * step's aim test reads. targetRoot marks the lock and t its exposure; Burn ends a full exposure
 * by switching the gun off.
 */
#include "weapons/energy/raygun.h"

#include "core/breakage/destroyable.h"
#include "core/global.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"
#include "machines/signals/activation_propagation.h"

namespace game {
namespace {

constexpr float kReach = 250;
/// Swung further off the barrel than this cosine, about 45 degrees, it lets go.
constexpr float kHoldingCone = 0.7f;
constexpr float kExposure = 1;  // seconds
/// Of each body of the target, for a blast of its own.
constexpr float kShatterChance = 0.2f;

}  // namespace

COMPONENT(RaygunBehaviour) {
  type.Saved(FIELDS(barrelPosition, barrelDirection, activated));
  type.Authored(FIELDS(layersTohit, beam, beamCurve, audioSource));
  type.Runtime(FIELDS(vertices, targetRoot, targetPosition, t));
  type.Receives<msg::Use>(&RaygunBehaviour::Use);
}

void RaygunBehaviour::OnFirstFrame() {
  if (beam) {
    beam->worldSpace = true;
    beam->positions.assign(vertices.begin(), vertices.end());
    beam->enabled = activated;
  }
  if (activated) {
    ComputeBeam();
    if (audioSource) audioSource->Play();
  }
}

void RaygunBehaviour::Use(const ActivationPropagation&) {
  activated = !activated;
  if (!activated) return SwitchOff();
  // Exposure starts over, even when a target is still held from before.
  t = 0;
  ComputeBeam();
  if (beam) beam->enabled = true;
  if (audioSource) audioSource->Play();
}

void RaygunBehaviour::SwitchOff() {
  activated = false;
  if (beam) beam->enabled = false;
  if (audioSource) audioSource->Stop();
}

void RaygunBehaviour::OnPhysicsStep() {
  if (!activated) return;
  if (targetRoot) {
    for (Ref<GameObject> part : targetRoot->Subtree()) part->Send<msg::Raygunned>(Ref(this));
    const Vec2 towards = targetPosition - object->Position();
    const float length = Length(towards);
    const Vec2 v = length > 0.00001f ? towards / length : Vec2{};
    // The direction runs from the object's origin, not from the barrel. A target right on that
    // origin leaves v zero, and a dot of 0 is below 0.7, so it is let go too.
    if (Dot(BarrelDirection(), v) < kHoldingCone) targetRoot = nullptr;
    // Only what is still held burns.
    if (targetRoot) Burn();
  } else {
    Search();
  }
  // Checked again because Burn may just have switched the gun off.
  if (activated) ComputeBeam();
}

void RaygunBehaviour::Search() {
  t = 0;
  const auto hit = physics::Raycast(BarrelPosition(), BarrelDirection(), kReach, layersTohit);
  if (!hit || !Global::main->PhysicalObjectsInWorldByTransform.contains(hit->object)) return;
  // Locks the root of what was hit, so hitting one limb exposes the whole hierarchy.
  targetRoot = hit->object->Root();
  ComputeBeam();
}

bool RaygunBehaviour::AimAtTarget() {
  Vec2 sum;
  int count = 0;
  for (Ref<Rigidbody> body : targetRoot->GetComponentsInChildren<Rigidbody>()) {
    if (!body->IsActiveAndEnabled()) continue;
    sum += body->object->Position();
    ++count;
  }
  // Also keeps the mean below from dividing by zero. That mean ignores mass: bodies at x 0 and 4
  // put the aim at 2.
  if (count == 0) return false;
  targetPosition = sum / static_cast<float>(count);
  return true;
}

void RaygunBehaviour::ComputeBeam() {
  // A target with nothing left to aim at, such as one that was disintegrated, is let go.
  if (targetRoot && !AimAtTarget()) targetRoot = nullptr;
  const Vec2 start = BarrelPosition(), direction = BarrelDirection();
  if (!targetRoot) {
    const auto hit = physics::Raycast(start, direction, kReach, layersTohit);
    targetPosition = hit ? hit->point : start + direction * kReach;
  }
  const Vec2 end = targetPosition;
  const float length = Length(start - end);
  for (int i = 0; i < VertexCount; ++i) {
    const float s = static_cast<float>(i) / VertexCount;
    const float w = Clamp01(beamCurve.Evaluate(s));
    const Vec2 straight = start + direction * (s * length);
    // With start (0, 0), direction (1, 0) and end (6, 8), length is 10. At i = 8, s is 0.5 and
    // straight is (5, 0); a curve value of 0.5 blends it to (5.5, 4), and the outer Lerp halves
    // that to (2.75, 2).
    vertices[i] = Lerp(start, Lerp(straight, end, w), s);
  }
  vertices[0] = start;
  // The loop stops one short of this last slot, so the tip is set here, exactly on the target.
  vertices[VertexCount] = end;
  if (beam) beam->positions.assign(vertices.begin(), vertices.end());
}

void RaygunBehaviour::Burn() {
  t += Time::kStep;
  if (t <= kExposure) return;

  const Asset<Prefab> blast = Load<Prefab>("Prefabs/RaygunExplosion");
  Instantiate(blast, targetPosition);
  // Beyond the blast at the aim point, a body gets its own when its draw exceeds 0.8: about two
  // more for ten bodies.
  for (Ref<Rigidbody> body : targetRoot->GetComponentsInChildren<Rigidbody>())
    if (Random::Value() > 1 - kShatterChance) Instantiate(blast, body->object->Position());
  for (Ref<PhysicalBehaviour> body : targetRoot->GetComponentsInChildren<PhysicalBehaviour>())
    body->BurnProgress = 1;
  for (Ref<DestroyableBehaviour> breakable : targetRoot->GetComponentsInChildren<DestroyableBehaviour>())
    breakable->Break({});

  targetRoot = nullptr;
  t = 0;
  SwitchOff();
}

}  // namespace game
