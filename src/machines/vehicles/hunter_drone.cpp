/*
 * Flies a drone by pushing and tilting propellers hinged to its body. The first frame builds the
 * hinges; after that each physics step measures the ground below, sets the lift, and then leans
 * either towards a target or against sideways drift. Signals and shots only change the switch and
 * the health, which the next step reads.
 */
#include "machines/vehicles/hunter_drone.h"

#include "core/joints/hinge_joint_limit_autofix.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/joint.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "machines/aircraft/propeller.h"
#include "weapons/ballistics/shot.h"

namespace game {
namespace {

constexpr float kGroundSearchBeyondHover = 3;  // world units below its hover height
constexpr float kAngularDamping = 0.9f;        // kept of its turning, per step
constexpr float kLeastLift = 0.1f;
constexpr float kLiftCharge = 2;  // added to its charge in the lift
constexpr float kLeanCharge = 5;  // added to its charge in the lean against drift, degrees per unit of speed
constexpr float kSightRange = 500;
constexpr float kSightDrop = 0.4f;  // below its centre
constexpr float kChargeLean = 15;   // degrees, towards a target
constexpr float kSteeringSpeed = 15;

constexpr float kVolumeCatchUp = 0.5f;  // per step
constexpr float kIdleVolume = 0.3f;
constexpr float kVolumePerSpeed = 0.05f;
constexpr float kDeadCharge = 3;

}  // namespace

COMPONENT(DroneBehaviour) {
  type.Saved(FIELDS(hoverHeight, strength, activated));
  type.Authored(FIELDS(propellers, rigidbody, audioSource, Eye));
  type.Operations(METHODS(Steer, SpinPropellers));
  type.Receives<msg::Use>(&DroneBehaviour::Use);
  type.Receives<msg::Shot>(&DroneBehaviour::Shot);
}

void DroneBehaviour::OnCreate() {
  physicalBehaviour = object->GetComponent<PhysicalBehaviour>();
  if (audioSource) audioSource->loop = true;
}

void DroneBehaviour::OnFirstFrame() {
  for (Ref<PropellerBehaviour> propeller : propellers) {
    const Ref<HingeJoint> hinge = propeller->object->AddComponent<HingeJoint>();
    hinge->SetConnectedBody(rigidbody);
    // Without limits the propeller can swing to any angle, and the motor lets it be driven there.
    hinge->SetUseLimits(false);
    hinge->SetUseMotor(true);
    // Where it is hinged now, for good.
    hinge->SetAutoConnectedAnchor(false);
    propeller->hinge = hinge;
    propeller->object->AddComponent<HingeJointLimitAutofixBehaviour>();
  }
  if (audioSource && activated) audioSource->Play();
}

void DroneBehaviour::Use(const ActivationPropagation&) {
  activated = !activated;
  if (!audioSource) return;
  if (activated)
    audioSource->Play();
  else
    audioSource->Stop();
}

// Health may fall below zero, and IsAlive tests for more than zero: from 25, three shots of 10
// leave -5 and kill it.
void DroneBehaviour::Shot(const game::Shot& shot) { health -= shot.damage; }

void DroneBehaviour::Steer(float angle) {
  for (Ref<PropellerBehaviour> propeller : propellers)
    if (propeller) propeller->SetMotorAngle(angle, kSteeringSpeed);
}

void DroneBehaviour::SpinPropellers(float intensity) {
  for (Ref<PropellerBehaviour> propeller : propellers)
    if (propeller && propeller->rigidbody) propeller->rigidbody->AddRelativeForce({0, intensity});
}

void DroneBehaviour::OnPhysicsStep() {
  Rigidbody& body = *rigidbody;
  if (!body.IsDynamic()) return;
  const bool alive = IsAlive();
  // Done before the returns below, so that the sound also fades once the drone is dead. At a speed
  // of 4 the goal is 4 * 0.05 + 0.3 = 0.5, and each step covers half of what remains: 0, 0.25,
  // 0.375.
  if (audioSource) {
    const float loudness = activated && alive ? Length(body.Velocity()) * kVolumePerSpeed + kIdleVolume : 0;
    audioSource->volume += (loudness - audioSource->volume) * kVolumeCatchUp;
  }
  if (!alive) {
    // Renewed every step, so the charge cannot drain away while it is dead.
    physicalBehaviour->SetCharge(kDeadCharge);
    return;
  }
  if (!activated) return;

  const float charge = physicalBehaviour->Charge();
  // With no ground in reach the propellers are levelled and get no push, so the drone falls until
  // the ray finds something.
  float steering = 0;
  const Vec2 down{0, -1};
  if (const auto ground = physics::Raycast(object->Position(), down, hoverHeight + kGroundSearchBeyondHover,
                                           QueryFilter().WithoutTriggers())) {
    body.SetAngularVelocity(body.AngularVelocity() * kAngularDamping);
    // At 1 unit up, with a hover height of 1.8 and no charge, each propeller pushes with 0.8 * 2 =
    // 1.6. Above its hover height the floor leaves 0.1 * 2 = 0.2.
    SpinPropellers(Max(hoverHeight - ground->distance, kLeastLift) * (charge + kLiftCharge));
    // A second push against vertical speed damps the bobbing that the height term alone would
    // cause.
    SpinPropellers(-body.Velocity().y);
    // A target's lean has already been set, and steering against drift would overwrite it.
    if (SearchAndDestroy()) return;
    // Drifting at 2 without charge asks for 5 * 2 = 10 degrees.
    steering = (charge + kLeanCharge) * body.Velocity().x;
  }
  Steer(steering);
}

bool DroneBehaviour::SearchAndDestroy() {
  const Vec2 eye = object->Position() - Vec2{0, kSightDrop};
  const QueryFilter sight = QueryFilter().WithoutTriggers();
  // Only the first thing each ray meets counts, so a wall hides whoever stands behind it. The left
  // is tried first and wins even if someone on the right is nearer.
  std::optional<RayHit> seen = physics::Raycast(eye, {-1, 0}, kSightRange, sight);
  if (!IsValidTarget(seen)) seen = physics::Raycast(eye, {1, 0}, kSightRange, sight);
  if (!IsValidTarget(seen)) return false;
  Steer(seen->object->Position().x > object->Position().x ? -kChargeLean : kChargeLean);
  return true;
}

bool DroneBehaviour::IsValidTarget(const std::optional<RayHit>& hit) const {
  if (!hit || !hit->object) return false;
  // Judged by the root, so a hit on a limb counts as the whole creature, and the drone's own
  // propellers are ruled out if they share its root.
  const Ref<GameObject> root = hit->object->Root();
  if (root == object->Root()) return false;
  const Ref<AliveBehaviour> living = root->GetComponent<AliveBehaviour>();
  return living && living->IsAlive();
}

void DroneBehaviour::OnFrame() {
  if (Eye) Eye->enabled = activated && IsAlive();
}

}  // namespace game
