#include "weapons/beams/android_laser.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "machines/signals/activation_propagation.h"
#include "weapons/explosions/explosion_creator.h"

namespace game {
namespace {

constexpr float kReach = 1000;
constexpr float kBlastRange = 10;
/// A roll above this lights what it hits, if that can burn.
constexpr float kIgnitionRoll = 0.95f;

}  // namespace

COMPONENT(AndroidLaserBehaviour) {
  type.Saved(FIELDS(cooldownTime, recoil, hitKnockback, HitLayer, cooldown));
  type.Authored(FIELDS(audioSource, trigger, particles));
  type.Receives<msg::Use>(&AndroidLaserBehaviour::Use);
}

void AndroidLaserBehaviour::OnFrame() {
  if (cooldown > 0) cooldown -= Time::Delta();
}

void AndroidLaserBehaviour::OnPhysicsStep() {
  if (trigger && trigger->Charge() > kFiringCharge) Fire();
}

void AndroidLaserBehaviour::Use(const ActivationPropagation&) {
  // Off while broken: the use still reaches it, as every message does.
  if (enabled) Fire();
}

void AndroidLaserBehaviour::Fire() {
  if (cooldown > 0) return;
  cooldown = static_cast<float>(cooldownTime);
  // Along its muzzle: a laser mirrored by a negative x scale fires the other way, as every gun does.
  const Vec2 position = object->Position(),
             right = object->Right() * (object->LocalScale().x < 0 ? -1.f : 1.f);
  if (audioSource) audioSource->PlayOneShot(audioSource->clip);
  if (trigger && trigger->rigidbody) trigger->rigidbody->AddImpulseAt(-recoil * right, position);
  if (particles) particles->Play();
  const auto hit = physics::Raycast(position, right, kReach, HitLayer);
  if (!hit) return;
  ExplosionCreator::CreatePulseExplosion(hit->point, hitKnockback, kBlastRange, true, true);
  const Ref<PhysicalBehaviour> body = hit->object->GetComponent<PhysicalBehaviour>();
  if (!body) return;
  if (body->rigidbody)
    body->rigidbody->AddImpulseAt(right * hitKnockback * body->rigidbody->Mass(), hit->point);
  body->BurnProgress += Random::Value();
  if (Random::Value() > kIgnitionRoll) body->Ignite();
}

}  // namespace game
