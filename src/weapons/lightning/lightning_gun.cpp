/*
 * OnFrame follows the trigger: it starts and stops the effects and counts the length of the burst
 * in heldTime. While the gun is held, OnPhysicsStep shakes the camera and the gun and calls
 * StrikeStep, which finds where the beam ends, looks for bodies around that point and passes some
 * of them to Strike. The shake, the charge and the chance of fire all grow with heldTime.
 */
#include "weapons/lightning/lightning_gun.h"

#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "world/view/camera_shake.h"

namespace game {
namespace {

constexpr int kBufferSize = 64;
constexpr float kShakePerSecond = 0.1f;
constexpr float kMostShake = 0.4f;
/// The charge of a strike grows with the burst, up to this many times `ChargeOnHit`.
constexpr float kChargeGrowth = 2;  // per second
constexpr float kMostChargeFactor = 200;
constexpr float kConductorJumpChance = 0.5f;
constexpr float kMagneticJumpFactor = 0.05f;
constexpr float kStrayStrikeChance = 0.05f;
constexpr float kIgnitionGrowth = 0.1f;  // per second

// One buffer serves all guns, so its contents hold just for the StrikeStep that filled it.
Overlaps& Buffer() {
  static Overlaps buffer;
  return buffer;
}

}  // namespace

COMPONENT(LightningGunBehaviour) {
  type.Saved(FIELDS(Range, Radius, ChargeOnHit, PushForce, VibrateIntensity, CameraShakeIntensity,
                    IgnitionChance, PriorityLayer, Layers, heldTime));
  type.Authored(FIELDS(ParticleSystem, TargetPosition, Start, End, Phys, LoopSource));
}

void LightningGunBehaviour::OnCreate() {
  if (!Phys) Phys = object->GetComponent<PhysicalBehaviour>();
}

void LightningGunBehaviour::OnFrame() {
  if (!Phys) return;
  if (Phys->StartedBeingUsedContinuously()) {
    // Reset before this frame's time is added, so a burst does not inherit the length of the last
    // one.
    heldTime = 0;
    if (ParticleSystem) ParticleSystem->Play();
    if (LoopSource) {
      LoopSource->Play();
      LoopSource->PlayOneShot(Start);
    }
  }
  if (Phys->IsBeingUsedContinuously()) heldTime += Time::Delta();
  if (Phys->StoppedBeingUsedContinuously()) {
    if (ParticleSystem) ParticleSystem->Stop();
    if (LoopSource) {
      LoopSource->Stop();
      LoopSource->PlayOneShot(End);
    }
  }
}

// A disabled gun would not see the release in OnFrame, so the burst is ended here. The end sound
// plays only if the loop was running.
void LightningGunBehaviour::OnDisable() {
  heldTime = 0;
  if (ParticleSystem) ParticleSystem->Stop();
  if (LoopSource && LoopSource->IsPlaying()) {
    LoopSource->Stop();
    LoopSource->PlayOneShot(End);
  }
}

void LightningGunBehaviour::OnPhysicsStep() {
  if (!Phys || !Phys->IsBeingUsedContinuously()) return;
  const Vec2 position = object->Position();
  // The extra shake is 0.2 after 2 s and stops growing at 0.4, after 4 s.
  if (CameraShakeBehaviour::main)
    CameraShakeBehaviour::main->Shake(CameraShakeIntensity + Min(heldTime * kShakePerSecond, kMostShake),
                                      position);
  if (Phys->rigidbody) Phys->rigidbody->AddForce(Random::InsideUnitCircle() * VibrateIntensity);
  StrikeStep();
}

void LightningGunBehaviour::StrikeStep() {
  const Vec2 origin = ParticleSystem ? ParticleSystem->object->Position() : object->Position();
  const Vec2 direction = Direction();
  const std::optional<RayHit> aim = physics::Raycast(origin, direction, Range, Layers);
  // With nothing in the way the beam ends at full range, and bodies are still sought around that
  // point.
  Vec2 end = aim ? aim->point : origin + direction * Range;

  Overlaps& nearby = Buffer();
  nearby = physics::OverlapCircle(end, Radius, QueryFilter(Layers).AtMost(kBufferSize));
  const Ref<GameObject> own = object->Root();
  const Layer priority = static_cast<Layer>(PriorityLayer);
  // The rolls are made per collider, so a body with several near the end can be struck more than
  // once in a step.
  for (const Ref<Collider>& collider : nearby) {
    if (!collider) continue;
    const Ref<GameObject> root = collider->object->Root();
    // Leaves out the gun itself and whatever it is part of. The layer is read from the root, not
    // from the collider's own object.
    if (root == own || root->GetLayer() != priority) continue;
    const Vec2 towards = collider->object->Position() - origin;
    const std::optional<RayHit> sight = physics::Raycast(origin, towards);
    // The first thing on the straight line must belong to the same root; a body behind something
    // else is passed over.
    if (!sight || sight->object->Root() != root) continue;
    const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(collider->object);
    if (!body) continue;

    const bool conducts = body->Properties->Conducting && Random::Value() > kConductorJumpChance;
    // A conductor passes half the time. Failing that, magnetism gets its own roll: an intensity of
    // 2 gives a chance of 0.1.
    if (conducts || Random::Value() < body->Properties->MagneticAttractionIntensity * kMagneticJumpFactor) {
      // The beam's visible end jumps to the body; when several qualify, the last one keeps it.
      end = sight->point;
      Strike(*body, sight->point, towards);
    } else if (Random::Value() < kStrayStrikeChance) {
      // A stray strike affects the body but leaves the beam's end where it was.
      Strike(*body, sight->point, towards);
    }
  }
  if (TargetPosition) TargetPosition->SetPosition(end);
}

void LightningGunBehaviour::Strike(PhysicalBehaviour& body, Vec2 point, Vec2 away) {
  // After 3 s a strike adds 6 times ChargeOnHit; the factor stops at 200, after 100 s.
  body.charge += ChargeOnHit * Min(heldTime * kChargeGrowth, kMostChargeFactor);
  // Normalised, so the push is equally strong at any distance.
  if (body.rigidbody) body.rigidbody->AddForce(Normalised(away) * PushForce);
  // Holding on adds 0.1 per second to the chance: a base of 0.05 becomes 0.35 after 3 s.
  if (Random::Value() < IgnitionChance + heldTime * kIgnitionGrowth) body.Ignite(false, point);
}

}  // namespace game
