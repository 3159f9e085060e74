/*
 * Carries a needle through three stages. Use spawns it at the barrel; in flight it advances each
 * frame and steers in each physics step; on entering a solid collider it replaces itself with a
 * static needle parented to what it hit. The static needle then acts on its first frame: outside a
 * limb it gets a limited life, and in a limb it wounds at once and explodes now or after a fuse.
 * Its limb must therefore be set right after it is spawned.
 */
#include "weapons/needles/needle_gun.h"

#include <algorithm>

#include "bodies/alive_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "core/behaviours/timers.h"
#include "core/messages.h"
#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "weapons/ballistics/shot.h"
#include "weapons/explosions/explosive_behaviour.h"

namespace game {
namespace {

constexpr float kSearchRadius = 15;
constexpr float kSearchAhead = 7.5f;
constexpr float kSightRange = 15;
constexpr float kTurnShare = 0.2f;
constexpr float kLetGoDistance = 15;
constexpr float kPush = 0.05f;
constexpr float kWound = 0.3f;
constexpr float kFuse = 3;        // seconds
constexpr float kLifeInWall = 5;  // seconds
constexpr int kMostNeedlesInLimb = 6;

}  // namespace

COMPONENT(NeedleGunBehaviour) {
  type.Saved(
      FIELDS(barrelPosition, barrelDirection, FireInterval, FireSounds, FireVolume, Audio, flash, needle));
  type.Receives<msg::Use>(&NeedleGunBehaviour::Use);
}

COMPONENT(NeedleBehaviour) {
  type.Saved(FIELDS(Speed, target, staticNeedle));
  type.Receives<msg::OnTriggerEnter2D>(&NeedleBehaviour::OnTriggerEnter2D);
}

COMPONENT(StaticNeedleBehaviour) { type.Saved(FIELDS(limb, explosion)); }

void NeedleGunBehaviour::Use() {
  const float facing = object->LocalScale().x;
  const Vec2 barrel = object->TransformPoint(barrelPosition);
  // A mirrored gun has a negative x scale, which turns the shot to the side that it faces.
  const Vec2 direction = object->TransformDirection(barrelDirection) * facing;
  if (flash) {
    flash->object->SetPosition(barrel);
    flash->object->SetRight(direction);
    flash->Play();
  }
  // An empty list is ruled out first, as there would be nothing to pick.
  if (Audio && !FireSounds.empty()) Audio->PlayOneShot(Utils::PickRandom(FireSounds), FireVolume);
  const Ref<GameObject> shot = Instantiate(needle, barrel, object->Rotation());
  shot->SetRight(object->Right() * facing);
}

void NeedleBehaviour::OnFrame() {
  object->SetPosition(object->Position() + object->Right() * (Speed * Time::Delta()));
}

void NeedleBehaviour::OnPhysicsStep() {
  FindTarget();
  if (!target) return;
  const Vec2 towards = target->Position() - object->Position();
  const float length = Length(towards);
  // At almost no distance the division would blow up, so the wanted direction becomes zero.
  const Vec2 wanted = length < 0.00001f ? Vec2{} : towards / length;
  // A fifth of the way in each step makes the needle curve rather than snap: from (1, 0) towards
  // (0, 1) the first step gives (0.8, 0.2), a turn of about 14 degrees.
  object->SetRight(Lerp(object->Right(), wanted, kTurnShare));
  if (length < kLetGoDistance) target = nullptr;
}

void NeedleBehaviour::FindTarget() {
  // The nearest living collider in sight wins, so only living ones are looked at, nearest first, and the
  // first one seen ends the search.
  // Shared by all needles and filled anew by each, so that a crowd costs no allocation.
  static std::vector<Ref<Collider>> found;
  const Vec2 here = object->Position();
  // Centred 7.5 ahead with radius 15, the circle reaches 22.5 in front and 7.5 behind. The sight
  // ray below is limited to 15.
  physics::OverlapCircle(here + object->Right() * kSearchAhead, kSearchRadius, {}, found);
  // The colliders of one body come one after another, so its root is looked up once.
  Ref<GameObject> lastRoot;
  bool lastAlive = false;
  // Nothing is erased: the living are moved to the front and `dead` marks their end. What lies
  // beyond it is unspecified, so the sort and the loop must stop there.
  const auto dead = std::remove_if(found.begin(), found.end(), [&](const Ref<Collider>& collider) {
    const Ref<GameObject> root = collider->object->Root();
    if (root != lastRoot) {
      const Ref<AliveBehaviour> alive = AliveBehaviour::AliveByTransform(root);
      lastRoot = root;
      lastAlive = alive && alive->IsAlive();
    }
    return !lastAlive;
  });
  std::sort(found.begin(), dead, [here](const Ref<Collider>& a, const Ref<Collider>& b) {
    // Squared distances sort the same way and save a square root.
    return LengthSquared(a->object->Position() - here) < LengthSquared(b->object->Position() - here);
  });
  for (auto it = found.begin(); it != dead; ++it) {
    const Ref<Collider>& collider = *it;
    const auto seen = physics::Raycast(here, collider->object->Position() - here, kSightRange);
    // The ray must meet this very collider first. Anything in front of it, even another part of
    // the same body, hides it.
    if (seen && seen->collider == collider) {
      target = collider->object;
      return;
    }
  }
}

void NeedleBehaviour::OnTriggerEnter2D(Ref<Collider> other) {
  // The flag keeps a second overlap, arriving while the needle still exists, from planting another
  // one.
  if (hit || other->IsTrigger()) return;
  const Vec2 direction = object->Right();
  if (const Ref<Rigidbody> body = other->AttachedBody())
    body->AddImpulseAt(direction * kPush, object->Position());
  // Placed on the surface rather than at the needle's own position, which may already be inside.
  const Ref<GameObject> stuck =
      Instantiate(staticNeedle, other->ClosestPoint(object->Position()), AngleOf(direction));
  // Parenting makes it move with what it hit, and lets a limb's needles be counted among its
  // children.
  stuck->SetParent(other->object);
  // Stays null for anything but a limb, which the static needle takes as a sign to just time out.
  stuck->GetComponent<StaticNeedleBehaviour>()->limb = other->object->GetComponent<LimbBehaviour>();
  Destroy(object);
  hit = true;
}

void StaticNeedleBehaviour::OnFirstFrame() {
  if (!limb) {
    object->AddComponent<DeleteAfterTime>()->Life = kLifeInWall;
    return;
  }
  // The normal points back against the flight, out of the wound.
  limb->object->Send<msg::Shot>(Shot{.normal = -object->Right(),
                                     .point = object->Position(),
                                     .damage = kWound,
                                     .triggersExplosiveOverride = true});
  const auto explosive = object->GetComponent<ExplosiveBehaviour>();
  // This needle is already a child and counts itself, so six still wait for their fuses and the
  // seventh gives 7 > 6.
  if (limb->object->GetComponentsInChildren<StaticNeedleBehaviour>().size() > kMostNeedlesInLimb) {
    Instantiate(Load<Prefab>("Prefabs/NeedleSuperExplosion"), object->Position());
    // These settings must be in place before Activate. The return then skips the fuse, so this
    // needle does not go off a second time.
    explosive->FragmentationRayCount = 32;
    explosive->FragmentForce = 1;
    explosive->Range = 1;
    explosive->Activate();
    return;
  }
  StartRoutine(Pop());
}

Routine StaticNeedleBehaviour::Pop() {
  // Suspends only this routine. The settings of the explosive are left as they are, unlike in the
  // crowded case.
  co_await Seconds(kFuse);
  Instantiate(explosion, object->Position());
  object->GetComponent<ExplosiveBehaviour>()->Activate();
}

}  // namespace game
