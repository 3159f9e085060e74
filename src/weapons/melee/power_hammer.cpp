/*
 * Turns a collision on the hammer's striking collider into a shock that travels to one side. The
 * collision handler filters by recharge time, collider and impulse, then passes the first contact
 * to Discharge. Discharge plays the effects, derives one blow vector and gives it through
 * ApplyForce to the struck collider and to those in a box beside the contact, then sets off a
 * pulse explosion.
 */
#include "weapons/melee/power_hammer.h"

#include "bodies/limb/limb_behaviour.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/contacts.h"
#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/reflect/describe.h"
#include "weapons/explosions/explosion_creator.h"
#include "world/view/camera_shake.h"

namespace game {
namespace {

constexpr float kRechargeSeconds = 1;
/// Limbs are too light to take the impulse that anything else does.
constexpr float kLimbImpulseFactor = 12;
// How far the shock reaches into the struck surface and out of it.
constexpr float kShockDepth = 1;
constexpr float kShockHeight = 3;
constexpr int kMaxShocked = 64;
constexpr float kPulseForce = 2;
constexpr float kPulseRange = 2;

}  // namespace

COMPONENT(PowerHammerBehaviour) {
  type.Authored(FIELDS(powerImpactCollider, mainAudioSource, ImpactClips, ForceMultiplier, Range,
                       CameraShakeIntensity, RequiredImpactForce, LayersToConsider, ImpactCharge,
                       HammerEffect));
  type.Receives<msg::OnCollisionEnter2D>(&PowerHammerBehaviour::OnCollisionEnter2D);
}

void PowerHammerBehaviour::OnCreate() { physicalBehaviour = object->GetComponent<PhysicalBehaviour>(); }

void PowerHammerBehaviour::OnCollisionEnter2D(const Collision& collision) {
  // The stored time starts at the lowest float, so the first blow passes. A blow that is too weak
  // leaves it unchanged and costs no recharge.
  if (Time::Now() - lastImpactTime < kRechargeSeconds || collision.ownCollider != powerImpactCollider) return;
  float strength = Utils::GetMinImpulse(collision.contacts);
  // With the default threshold of 15, an impulse of 1.3 on a limb counts as 15.6 and discharges,
  // while 1.25 gives exactly 15 and does not.
  if (collision.object->GetComponent<LimbBehaviour>()) strength *= kLimbImpulseFactor;
  if (strength <= RequiredImpactForce) return;

  lastImpactTime = Time::Now();
  Discharge(collision.collider, collision.contacts.front().point, collision.contacts.front().normal);
}

void PowerHammerBehaviour::Discharge(Ref<Collider> struck, Vec2 point, Vec2 normal) {
  const float size = Max(std::abs(object->LocalScale().x), std::abs(object->LocalScale().y));
  // On a floor with normal (0, 1) the effect is unrotated and its right is (1, 0), so a side of -1
  // sends the shock left and mirrors the effect.
  const float side = SignedAngle(normal, object->Up()) > 0 ? -1 : 1;
  const Ref<GameObject> effect = Instantiate(HammerEffect, point, AngleOf(normal) - 90);
  effect->SetLocalScale(Vec2{side, 1} * size);
  mainAudioSource->PlayOneShot(Utils::PickRandom(ImpactClips));
  CameraShakeBehaviour::main->Shake(size * CameraShakeIntensity, object->Position());

  const Vec2 direction = effect->Right() * side;
  // Charge below 1 does not weaken the blow: at size 2 and multiplier 1, charge 0 gives 2 and
  // charge 3 gives 6.
  const Vec2 blow = direction * (ForceMultiplier * size * Max(physicalBehaviour->Charge(), 1));
  // Opposite corners of an unrotated box, hence Abs for its size. Point (0, 0), normal (0, 1),
  // direction (1, 0), size and Range 1 span (0, -1) to (1, 3).
  const Vec2 from = point - normal * kShockDepth;
  const Vec2 to = point + direction * (size * Range) + normal * kShockHeight;
  ApplyForce(*struck, blow);
  for (Ref<Collider> collider : physics::OverlapBox((from + to) * 0.5f, Abs(to - from), 0,
                                                    QueryFilter(LayersToConsider).AtMost(kMaxShocked)))
    if (collider->object != object) ApplyForce(*collider, blow);

  ExplosionCreator::CreatePulseExplosion(point, (physicalBehaviour->Charge() + 1) * kPulseForce, kPulseRange,
                                         false);
}

void PowerHammerBehaviour::ApplyForce(const Collider& collider, Vec2 blow) const {
  collider.object->Send<msg::Break>(blow);
  // Multiplying by mass makes the change of speed the same for light and heavy bodies. A collider
  // without a body gets no impulse.
  if (const Ref<Rigidbody> body = collider.AttachedBody()) body->AddImpulse(blow * body->Mass());
  if (const auto body = PhysicalBehaviour::Of(collider.object))
    body->SetCharge(body->Charge() + ImpactCharge);
}

}  // namespace game
