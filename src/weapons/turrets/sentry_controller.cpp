/*
 * Picks a living limb for a turret and answers with the speed its hinge should turn at.
 * GetTargetMotorSpeed is the entry point and has to be called regularly, since it also advances
 * the scan timer. Scan fills targetStack, the last entry becomes currentTarget, and AimAt raises
 * the events and works out the speed as long as the limb stays alive, in range and in sight.
 */
#include "weapons/turrets/sentry_controller.h"

#include <algorithm>

#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/collider.h"

namespace game {
namespace {

constexpr int kScanCapacity = 256;
constexpr int kSightHits = 5;
constexpr float kFastestTurn = 120;  // degrees a second

}  // namespace

float AutomaticSentryController::GetTargetMotorSpeed(Ref<GameObject> turret, Vec2 barrelPosition,
                                                     Vec2 barrelDirection) {
  // No scan runs while there is a target, but t keeps growing. After a long chase the next call
  // without a target therefore scans at once.
  if (t <= interval || currentTarget) {
    t += Time::Delta();
  } else {
    t = 0;
    Scan(turret, barrelPosition);
  }
  std::erase_if(targetStack, [](const Ref<LimbBehaviour>& limb) { return !limb; });
  if (targetStack.empty() && !currentTarget) return 0;
  if (!currentTarget && !targetStack.empty()) currentTarget = targetStack.back();

  if (currentTarget && currentTarget->IsConsideredAlive() &&
      Distance(currentTarget->object->Position(), turret->Position()) < SightRange &&
      IsInSight(*currentTarget, turret, barrelPosition))
    return AimAt(turret, barrelDirection);

  // While a target is held the stack gets no new entries, so its last entry is the target itself.
  // The next candidate is tried at the next call, and this one returns 0.
  if (!targetStack.empty()) targetStack.pop_back();
  currentTarget = nullptr;
  return 0;
}

void AutomaticSentryController::Scan(Ref<GameObject> turret, Vec2 barrelPosition) {
  const Ref<GameObject> own = turret->Root();
  buffer = physics::OverlapCircle(barrelPosition, SightRange, QueryFilter(LayerMask).AtMost(kScanCapacity));
  for (const Ref<Collider>& collider : buffer) {
    if (!collider || collider->object->IsWithin(own)) continue;
    const Ref<LimbBehaviour> limb = collider->object->GetComponent<LimbBehaviour>();
    if (!limb || std::find(targetStack.begin(), targetStack.end(), limb) != targetStack.end()) continue;
    if (!limb->IsConsideredAlive() || !IsInSight(*limb, turret, barrelPosition)) continue;
    // Torsos go to the end that is taken first, other limbs to the far end. An arm, a torso and a
    // leg found in that order give leg, arm, torso, and are tried from the torso back.
    if (limb->RoughClassification == LimbBehaviour::BodyPart::Torso)
      targetStack.push_back(limb);
    else
      targetStack.insert(targetStack.begin(), limb);
  }
}

bool AutomaticSentryController::IsInSight(const LimbBehaviour& limb, Ref<GameObject> turret,
                                          Vec2 barrelPosition) const {
  const RayHits hits = physics::LinecastAll(barrelPosition, limb.object->Position(),
                                            QueryFilter(LayerMask).AtMost(kSightHits));
  // Kept as it always was: with nothing at all in between, not even the limb, it sees nothing.
  if (hits.empty()) return false;
  const Ref<GameObject> theirs = limb.object->Root();
  const Ref<GameObject> own = turret->Root();
  for (const RayHit& hit : hits) {
    if (!hit.object || hit.object->IsWithin(theirs) || hit.object->IsWithin(own)) continue;
    const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(hit.object);
    // Something in between blocks the view only if its body absorbs lasers.
    if (body && body->AbsorbsLasers) return false;
  }
  return true;
}

float AutomaticSentryController::AimAt(Ref<GameObject> turret, Vec2 barrelDirection) {
  // previousPersonID outlives the target, so finding the same person again raises no new OnSight.
  if (currentTarget->Person != previousPersonID) {
    previousPersonID = currentTarget->Person;
    OnSight();
  }
  const Vec2 toward = currentTarget->object->Position() - turret->Position();
  // Vectors this short have no usable direction to normalise or compare.
  if (LengthSquared(toward) <= 0.00001f || LengthSquared(barrelDirection) <= 0.00001f) return 0;
  const Vec2 unit = Normalised(toward);
  // For a barrel direction of length 1, the default fuzziness of 0.0005 allows about 1.8 degrees
  // of error, and 0.001 about 2.6.
  if (Dot(barrelDirection, unit) > 1 - AimFuzziness) OnShoot();
  // The angle left serves as the speed, so the turn slows near the target: 30 degrees off gives
  // -30, 150 degrees off gives -120.
  return Clamp(-SignedAngle(barrelDirection, unit), -kFastestTurn, kFastestTurn);
}

}  // namespace game
