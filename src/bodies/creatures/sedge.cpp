/*
 * Drives a creature's spitting, the glob it spits and its eyes. On physics steps the mouth counts
 * up to its next look, draws one collider in range and, if that is a living target in clear sight,
 * launches a glob at it. The glob ignores its sender's colliders, and its first collision does the
 * harm and ends it. The eyes run apart from this, on frames, with two timers that move the same
 * local position.
 */
#include "bodies/creatures/sedge.h"

#include "bodies/alive_behaviour.h"
#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/liquids/kinds/bloods.h"
#include "bodies/person/person_behaviour.h"
#include "core/no_collide.h"
#include "core/physical/physical_behaviour.h"
#include "core/pools/object_pool.h"
#include "core/utils/lasers.h"
#include "core/utils/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {

constexpr float kWinceOnSpit = 15;
constexpr int kSightPassThroughs = 8;
/// Units of Sedge blood that a poisoning glob puts into a limb.
constexpr float kAcidDose = 25;
constexpr float kAcidPain = 50;

}  // namespace

// ---- Drooling and spitting

COMPONENT(SedgeDroolingBehaviour) {
  type.Authored(FIELDS(ParticleSystem, LimbBehaviour, CanSee, Projectile, FireClip, Range, Force));
  type.Operations(METHODS(AttackNearby));
}

void SedgeDroolingBehaviour::OnPhysicsStep() {
  // The 31st step after a look is the first to pass. Only `AttackNearby` resets the count, so
  // until the limb can act, life and drool are refreshed at every step.
  if (++step <= kLookInterval) return;
  isAlive = LimbBehaviour->Person && LimbBehaviour->Person->IsAlive();
  if (ParticleSystem && ParticleSystem->EmissionEnabled() != isAlive)
    ParticleSystem->SetEmissionEnabled(isAlive);
  // A limb that cannot act looks again at the next step.
  if (isAlive && LimbBehaviour->IsCapable()) AttackNearby();
}

void SedgeDroolingBehaviour::AttackNearby() {
  step = 0;
  const Vec2 mouth = object->Position();
  const Overlaps near = physics::OverlapCircle(mouth, Range, QueryFilter(CanSee).AtMost(kSearchLimit));
  if (near.empty()) return;

  // The whole look rests on this one draw: if it falls on scenery, the dead or the Sedge itself,
  // nothing else is tried until the next look.
  const Ref<Collider> chosen = near[Random::RangeInt(0, static_cast<int>(near.size()))];
  const Ref<GameObject> self = object->Root();
  const Ref<GameObject> root = chosen->object->Root();
  const Ref<AliveBehaviour> living = AliveBehaviour::AliveByTransform(root);
  // Sedge know one another by name, and leave each other be.
  if (!living || root->Name() == self->Name() || !living->IsAlive()) return;

  // The ray starts inside the target, which a cast passes over, and looks back at the mouth.
  const Vec2 target = chosen->object->Position();
  const Utils::LaserHit sight =
      Utils::MaterialAwareRaycast(target, mouth - target, Range, CanSee, kSightPassThroughs);
  if (!sight.hit || sight.hit->object->Root() != self) return;

  if (LimbBehaviour->Person) LimbBehaviour->Person->Wince(kWinceOnSpit);
  const float distance = Distance(mouth, target);
  // The impulse grows with distance: 4 units at a `Force` of 0.2 give 0.8. At almost no distance
  // the direction stays zero instead of dividing by zero, and the glob gets no push.
  Fire(distance > 0.00001f ? (target - mouth) / distance : Vec2{}, distance * Force);
}

void SedgeDroolingBehaviour::Fire(Vec2 direction, float force) {
  if (!FireClip.empty() && LimbBehaviour->PhysicalBehaviour)
    LimbBehaviour->PhysicalBehaviour->PlayClipOnce(Utils::PickRandom(FireClip));
  const Ref<GameObject> glob = Instantiate(Projectile, object->Position(), 0);
  const auto spit = glob->GetComponent<SedgeProjectileBehaviour>();
  if (!spit) return;
  if (spit->Rigidbody) spit->Rigidbody->AddImpulse(direction * force);
  // The glob starts at the mouth, so this must happen before it can collide, or it could spend
  // itself on the Sedge.
  spit->PassThrough(object->Root()->GetComponentsInChildren<Collider>());
}

// ---- The glob

COMPONENT(SedgeProjectileBehaviour) {
  type.Authored(FIELDS(Damage, Rigidbody, DisperseEffect, AcidChance));
  type.Receives<msg::OnCollisionEnter2D>(&SedgeProjectileBehaviour::OnCollisionEnter2D);
}

void SedgeProjectileBehaviour::PassThrough(std::span<const Ref<Collider>> colliders) {
  const Found<Collider> own = object->GetComponents<Collider>();
  Ignore(own, colliders);
}

void SedgeProjectileBehaviour::OnCollisionEnter2D(const Collision& collision) {
  // Several contacts may be reported before the object is gone; only the first counts.
  if (std::exchange(spent, true)) return;
  if (const auto limb = collision.object->GetComponent<LimbBehaviour>()) {
    limb->Wince(Damage);
    limb->Damage(Damage);
    if (!limb->IsAndroid && AcidChance > Random::Value()) {
      limb->CirculationBehaviour->AddLiquid(Liquid::GetLiquid(SedgeBlood::ID), kAcidDose);
      // A severed limb still takes the blood, but gives its person no pain.
      if (limb->IsConnectedToRoot()) limb->Person->AddPain(kAcidPain);
    }
  }
  if (DisperseEffect) SpawnEffect(DisperseEffect, object->Position());
  Destroy(object);
}

// ---- Eyes

COMPONENT(SedgeEyeBehaviour) {
  type.Authored(FIELDS(Container, Limb, Renderer, SmallRandomRadius, LargeRange, SmallRange));
}

void SedgeEyeBehaviour::OnCreate() {
  largeInterval = Utils::RandomBetween(LargeRange);
  smallInterval = Utils::RandomBetween(SmallRange);
}

void SedgeEyeBehaviour::OnFrame() {
  if (!Limb) return;
  // Hidden eyes return before the timers advance, so a stay resumes where it stopped.
  if (Limb->Person->Consciousness < 0.5f || !Limb->IsConsideredAlive()) {
    if (std::exchange(isRendering, false) && Renderer) Renderer->enabled = false;
    return;
  }
  if (!std::exchange(isRendering, true) && Renderer) Renderer->enabled = true;
  // On a frozen limb the eye stays visible but holds still.
  if (!Limb->Frozen) {
    largeTimer += Time::Delta();
    smallTimer += Time::Delta();
  }

  if (largeTimer > largeInterval) {
    const Vec2 share{Random::Value(), Random::Value()};
    object->SetLocalPosition(Container.min + Container.Size() * share);
    largeInterval = Utils::RandomBetween(LargeRange);
    largeTimer = 0;
  }
  // No twitch in the first sixth of a stay, so none in the frame of a jump either.
  if (smallTimer > smallInterval && largeTimer > largeInterval / 6) {
    // In a stay of 0.9 seconds, twitches wait until 0.15 have passed. Each starts from the present
    // position, so they add up until the next jump.
    object->SetLocalPosition(object->LocalPosition() + Random::InsideUnitCircle() * SmallRandomRadius);
    smallInterval = Utils::RandomBetween(SmallRange);
    smallTimer = 0;
  }
}

}  // namespace game
