/*
 * While in use, casts a ray each frame until it meets a body that may be grabbed, then holds that
 * body with a relative joint and keeps the line's end on it. SetTarget replaces target and joint
 * together, and null lets go. OnFrame starts, follows and ends the beam, and also cleans up when
 * the held body disappears.
 */
#include "weapons/oddities/physics_gun.h"

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/joint.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "weapons/oddities/smooth_line.h"

namespace game {
namespace {

constexpr float kHoldForce = 1200;
constexpr float kHoldTorque = 300;

}  // namespace

COMPONENT(PhysicsGunBehaviour) {
  type.Saved(FIELDS(Target));
  type.Authored(FIELDS(AudioSource, StartSound, EndSound, LineRenderer, LineStart, LineTarget, LayersToHit,
                       LayersToGrab, MaxRange));
}

void PhysicsGunBehaviour::OnCreate() {
  // UpdateLine draws only once the points are sized, and OnFrame calls it before the line's object
  // is switched on.
  LineRenderer->Initialise();
  LineRenderer->object->SetActive(false);
  phys = object->GetComponent<PhysicalBehaviour>();
}

// A loaded or copied gun arrives with a target but no joint, since only the target is saved. This
// builds the joint.
void PhysicsGunBehaviour::OnFirstFrame() { SetTarget(Target); }

void PhysicsGunBehaviour::SetTarget(Ref<PhysicalBehaviour> target) {
  Target = target;
  // Only one hold at a time: a new one never leaves the old joint behind.
  Destroy(joint);
  joint = nullptr;
  if (!target) return;
  LineTarget->SetPosition(target->object->Position());
  joint = object->AddComponent<RelativeJoint>();
  joint->SetConnectedBody(target->rigidbody);
  joint->SetMaxForce(kHoldForce);
  joint->SetMaxTorque(kHoldTorque);
  // The held body can still bump into the gun.
  joint->SetCollideConnected(true);
}

void PhysicsGunBehaviour::OnFrame() {
  if (phys->StartedBeingUsedContinuously()) {
    if (Target) LineTarget->SetPosition(Target->object->Position());
    // Computed before the object is shown, so that the curve of the previous use does not flash
    // up.
    LineRenderer->UpdateLine();
    LineRenderer->object->SetActive(true);
    AudioSource->Play();
    AudioSource->PlayOneShot(StartSound);
  }
  const bool used = phys->IsBeingUsedContinuously();
  if (used && !Target) {
    QueryTarget();
    LineRenderer->UpdateLine();
  }
  // Comes after the query, so a body grabbed in this same frame is let go too.
  if (phys->StoppedBeingUsedContinuously()) StopRay();
  if (Target) {
    // A body that was deleted rather than disintegrated is let go as well, with its joint.
    if (!Target->object || Target->isDisintegrated || !Target->rigidbody)
      SetTarget(nullptr);
    else
      LineTarget->SetPosition(Target->object->Position());
  } else if (joint) {
    // The target reference has become empty by itself, and the joint left over from it must go.
    SetTarget(nullptr);
  }
}

void PhysicsGunBehaviour::QueryTarget() {
  // Only the sign of the scale matters after normalising: unrotated with x scale -2, the ray
  // points along (-1, 0) and MaxRange keeps its length.
  const Vec2 direction = Normalised(object->Right() * object->LocalScale().x);
  const Vec2 origin = LineStart->Position();
  const auto hit = physics::Raycast(origin, direction, MaxRange, LayersToHit);
  if (!hit) {
    LineTarget->SetPosition(origin + direction * MaxRange);
    return;
  }
  // LayersToHit decides what stops the ray and LayersToGrab what may be held. A surface in the
  // first alone just ends the line.
  if (LayersToGrab.Has(hit->object->GetLayer())) {
    if (const Ref<PhysicalBehaviour> body = Global::main->PhysicalObjectsInWorldByTransform.Find(hit->object))
      SetTarget(body);
    return;
  }
  LineTarget->SetPosition(hit->point);
}

void PhysicsGunBehaviour::StopRay() {
  SetTarget(nullptr);
  LineRenderer->object->SetActive(false);
  AudioSource->Stop();
  AudioSource->PlayOneShot(EndSound);
}

void PhysicsGunBehaviour::OnDisable() {
  // Either may already be gone when the gun is torn down. Otherwise this does what StopRay does,
  // without the end sound.
  if (!LineRenderer || !AudioSource) return;
  SetTarget(nullptr);
  LineRenderer->object->SetActive(false);
  AudioSource->Stop();
}

}  // namespace game
