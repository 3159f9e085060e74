/*
 * Plays the shot's flash and sound on use, kicks the gun back and casts a single ray from the
 * muzzle. A hit counts only if the object carries a PhysicalBehaviour. Random draws weighed
 * against its softness then choose between a plain shot with a push and full removal with a pulse
 * blast. The sound source is made in OnCreate, which has to run before the first use.
 */
#include "weapons/energy/disintegrator.h"

#include <limits>

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/physical/physical_properties.h"
#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "weapons/ballistics/shot.h"
#include "weapons/explosions/explosion_creator.h"
#include "weapons/firearms/gunshot_source.h"

namespace game {
namespace {

constexpr float kRange = 2500;
constexpr float kShotDamage = 15;
/// A body this soft or softer is always removed.
constexpr float kKeepChancePerSoftness = 0.1f;
/// Of a firm body taking a plain shot instead.
constexpr float kShotChance = 0.9f;

}  // namespace

COMPONENT(DisintegratorBehaviour) {
  type.Authored(FIELDS(ShotSound, ShotVolume, ParticleSystem, Rigidbody, RecoilForce, ImpactForce,
                       LayersToHit, Impact, barrelPosition, barrelDirection));
  type.Receives<msg::Use>(&DisintegratorBehaviour::Use);
}

void DisintegratorBehaviour::OnCreate() { audioSource = AddGunshotSource(*object, ShotVolume); }

void DisintegratorBehaviour::Use(const ActivationPropagation&) {
  if (!enabled) return;
  if (ParticleSystem) ParticleSystem->Play();
  audioSource->PlayOneShot(ShotSound);
  Fire();
}

void DisintegratorBehaviour::Fire() {
  const Vec2 muzzle = object->TransformPoint(barrelPosition);
  // Comes before the ray, so a miss still kicks. The signed x scale turns the kick round on a
  // mirrored gun: right (1, 0), RecoilForce 2 and scale -1 give (2, 0).
  if (Rigidbody) Rigidbody->AddImpulseAt(-object->Right() * RecoilForce * object->WorldScale().x, muzzle);
  const std::optional<RayHit> hit =
      physics::Raycast(muzzle, object->TransformVector(barrelDirection), kRange, LayersToHit);
  if (!hit) return;
  const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(hit->object);
  if (!body) return;
  const float softness = body->Properties ? body->Properties->Softness : 0;
  // Softness 0.05 is under the first product half the time, and nine in ten of those take the
  // plain shot: 45% shot, 55% removed. Once isDisintegrated is set, the first test alone decides.
  if (softness < kKeepChancePerSoftness * Random::Value() &&
      (Random::Value() <= kShotChance || body->isDisintegrated)) {
    hit->object->Send<msg::Shot>({hit->normal, hit->point, kShotDamage, true, {}});
    if (body->rigidbody) body->rigidbody->AddImpulseAt(-hit->normal * ImpactForce, hit->point);
    return;
  }
  hit->object->Send<msg::Slice>();
  hit->object->Send<msg::Damage>(std::numeric_limits<float>::max());
  if (Impact) Instantiate(Impact, hit->point);
  body->Disintegrate();
  ExplosionCreator::CreatePulseExplosion(hit->point, ImpactForce * 0.5f, 1, false, true);
}

}  // namespace game
