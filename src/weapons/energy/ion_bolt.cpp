/*
 * Moves a bolt along its own right axis by casting a ray over each frame's step, and turns it at
 * whatever the ray meets. A bounce sends out a pulse, shoves and scorches the bodies nearby,
 * breaks some of them and cuts the life held by DeleteAfterTime. That component's event, hooked up
 * in OnCreate, triggers EndOfLife; without the component no closing effect is shown.
 */
#include "weapons/energy/ion_bolt.h"

#include "core/behaviours/timers.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "weapons/explosions/explosion_creator.h"
#include "world/environment/decals/decal.h"

namespace game {
namespace {

constexpr float kIonBurn = 0.5f;
constexpr float kIonLifeKept = 0.9f;
constexpr float kIonSpawnEffectScale = 0.3f;
constexpr float kParticlesLinger = 1;  // seconds
constexpr int kIonBufferSize = 16;

Overlaps& IonBuffer() {
  static Overlaps buffer;
  return buffer;
}

}  // namespace

COMPONENT(IonBoltBehaviour) {
  type.Saved(FIELDS(Speed, ImpactStrength, Layers, Damage, DecalSize, AoERadius));
  type.Authored(FIELDS(ImpactDecal, ImpactEffect, EndOfLifeEffect, Particles, DeleteAfterTime));
}

void IonBoltBehaviour::OnCreate() {
  if (DeleteAfterTime) DeleteAfterTime->OnEndOfLife.Add(this, &IonBoltBehaviour::EndOfLife);
}

void IonBoltBehaviour::OnFirstFrame() {
  if (const Ref<GameObject> effect = ImpactEffect ? Instantiate(ImpactEffect, object->Position()) : nullptr)
    effect->SetLocalScale(effect->LocalScale() * kIonSpawnEffectScale);
}

void IonBoltBehaviour::EndOfLife() {
  if (EndOfLifeEffect) Instantiate(EndOfLifeEffect, object->Position());
  if (!Particles) return;
  // Unparented so that the particles outlive the bolt's object, then given a timer of their own.
  // The `game::` below is needed because the member DeleteAfterTime hides the type's name.
  Particles->SetParent(nullptr);
  Particles->AddComponent<game::DeleteAfterTime>()->Life = kParticlesLinger;
}

void IonBoltBehaviour::OnFrame() {
  const Vec2 position = object->Position();
  const float distance = Speed * Time::Delta();
  // The ray covers just the distance about to be travelled, so a fast bolt can't jump over a thin
  // wall: Speed 100 at 0.02 s checks 2 units. A hit drops the rest of the step.
  if (const std::optional<RayHit> hit = physics::Raycast(position, object->Right(), distance, Layers))
    Hit(*hit);
  else
    object->SetPosition(position + object->Right() * distance);
}

void IonBoltBehaviour::Hit(const RayHit& hit) {
  if (ImpactEffect) Instantiate(ImpactEffect, hit.point)->SetUp(hit.normal);
  ExplosionCreator::CreatePulseExplosion(hit.point, ImpactStrength, 1, false, true);
  Overlaps& nearby = IonBuffer();
  nearby.clear();
  for (const Ref<Collider>& collider :
       physics::OverlapCircle(hit.point, AoERadius, QueryFilter(Layers).AtMost(kIonBufferSize)))
    nearby.push_back(collider);
  // Runs once per collider, so a body with two in reach is handled twice. Break is sent during the
  // walk, so a later collider may be gone by its turn.
  for (const Ref<Collider>& collider : nearby) {
    if (!collider) continue;
    const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(collider->object);
    if (!body) continue;
    if (Utils::Chance(0.5f)) body->object->Send<msg::Break>(-hit.normal * ImpactStrength);
    if (body->rigidbody) body->rigidbody->AddImpulseAt(-hit.normal * ImpactStrength, hit.point);
    body->BurnProgress += Random::Value() * kIonBurn;
  }
  if (ImpactDecal)
    hit.object->Send<msg::Decal>(DecalInstruction(ImpactDecal, hit.point, Color{0, 1, 0, 1}, DecalSize));
  // Heading (1, 0) against a normal of (-1, 0) leaves as (-1, 0). Life shrinks by a factor, 10 to
  // 9 to 8.1.
  object->SetRight(Reflect(object->Right(), hit.normal));
  if (DeleteAfterTime) DeleteAfterTime->Life *= kIonLifeKept;
  object->SetPosition(hit.point);
}

}  // namespace game
