/*
 * Waits for a trigger (use, heat, burning, charge, a hard knock, a shot or a fragment), then runs
 * Explode, a routine that sits out the fuse and calls Blast at the end of a frame. Several such
 * routines may run at once; hasExploded, checked through IsSpent before and after the wait,
 * decides which of them still blast. Blast leaves the fragments to ExplosionCreator, then lifts,
 * chars and heats what it can see, and finally removes or breaks its own object.
 */
#include "weapons/explosions/explosive_behaviour.h"

#include <algorithm>

#include "bodies/limb/limb_behaviour.h"
#include "bodies/liquids/blood_container.h"
#include "core/breakage/destroyable.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/physics/physics.h"
#include "engine/reflect/describe.h"
#include "frontend/stats/stat_manager.h"
#include "weapons/ballistics/shot.h"
#include "weapons/explosions/explosion_creator.h"
#include "weapons/explosions/killzone.h"
#include "world/environment/water.h"

namespace game {
namespace {

constexpr LayerMask kSolidLayers{Layer::Objects, Layer::CollidingDebris, Layer::Bounds};

// Fuses, in seconds
constexpr float kKnockFuse = 0.05f;
constexpr float kLongestShotFuse = 0.2f;

// Below these, the surroundings are not looked at
constexpr float kLeastBurnPower = 0.001f;
constexpr float kLeastLift = 0.01f;
constexpr float kLeastTemperature = 1;

constexpr float kCharPerBurnPower = 0.125f;
/// A body with no more heat capacity than this takes on the blast's temperature fully.
constexpr float kBlastHeatCapacity = 0.035f;

}  // namespace

COMPONENT(ExplosiveBehaviour) {
  type.Saved(FIELDS(Tag, Delay, ArmOnUse, ArmOnAwake, ExplodesOnFragmentHit, ShotExplodeChance,
                    ImpactForceThreshold, TemperatureLimit, ExplodeBurnProgressThreshold, MinChargeToExplode,
                    CanExplodeMultipleTimes));
  type.Saved(FIELDS(Range, FragmentationRayCount, FragmentForce, DismemberChance, BallisticShrapnelCount,
                    ParticleEffectAndSound, BigExplosion));
  type.Saved(FIELDS(ShockwaveLiftForce, BurnPower, AffectVictimTemperature, DestroyOnExplode,
                    DisintegrateOnExplode, ShockwaveStrength, ShouldCreateKillzone, Armed, hasExploded));
  type.Authored(FIELDS(VFXOverride, UnderwaterVFXOverride, BlockingLayers, OnArm, OnExplode));
  type.Runtime(FIELDS(Killzone));
  type.Operations(METHODS(Activate, ForceImmediateExplosion, ForceImmediateExposion, Disarm, SetRange));
  type.Receives<msg::Shot>(&ExplosiveBehaviour::Shot);
  type.Receives<msg::OnFragmentHit>(&ExplosiveBehaviour::OnFragmentHit);
  type.Receives<msg::Use>(&ExplosiveBehaviour::Use);
  type.Receives<msg::OnCollisionEnter2D>(&ExplosiveBehaviour::OnCollisionEnter2D);
}

void ExplosiveBehaviour::OnCreate() {
  physicalBehaviour = object->GetComponent<PhysicalBehaviour>();
  if (BlockingLayers == LayerMask{}) BlockingLayers = kSolidLayers;
}

void ExplosiveBehaviour::OnFirstFrame() {
  if (ShouldCreateKillzone) Killzone = PlaceKillzone(object, Range);
  // A copy of a live explosive is live too: its fuse starts afresh, since the time left is not kept.
  if (ArmOnAwake || (Armed && !hasExploded)) Activate();
}

void ExplosiveBehaviour::SetRange(float radius) { ResizeKillzone(Killzone, radius); }

// While a limit stays exceeded, each step starts another routine; IsSpent ends the surplus ones
// after the first blast, unless CanExplodeMultipleTimes allows more.
void ExplosiveBehaviour::OnPhysicsStep() {
  if (!physicalBehaviour) return;
  const PhysicalBehaviour& body = *physicalBehaviour;
  const bool burntThrough =
      ExplodeBurnProgressThreshold < 1 && body.BurnProgress > ExplodeBurnProgressThreshold;
  if (body.Temperature >= TemperatureLimit || burntThrough || body.Charge() > MinChargeToExplode)
    StartRoutine(Explode(0));
}

void ExplosiveBehaviour::Use(const ActivationPropagation&) {
  if (ArmOnUse) Activate();
}

void ExplosiveBehaviour::OnCollisionEnter2D(const Collision& collision) {
  if (ImpactForceThreshold >= 0 && collision.contacts[0].normalImpulse > ImpactForceThreshold)
    StartRoutine(Explode(kKnockFuse));
}

void ExplosiveBehaviour::Shot(const game::Shot& shot) {
  if (shot.triggersExplosiveOverride && Utils::Chance(ShotExplodeChance))
    StartRoutine(Explode(Random::Value() * kLongestShotFuse, true));
}

void ExplosiveBehaviour::OnFragmentHit(float) {
  // Many rays of one blast can strike the same object; once the first has armed it, the rest start
  // no fuse. A fuse already burning is not shortened either.
  if (ExplodesOnFragmentHit && !Armed) StartRoutine(Explode(kKnockFuse, true));
}

void ExplosiveBehaviour::ForceImmediateExplosion() {
  // Starting over at each contact would put it off for as long as it is being crushed.
  if (forcedBlast) return;
  // Fuses already burning are dropped, so a repeatable explosive does not blast once more when
  // they run out.
  StopAllRoutines();
  forcedBlast = StartRoutine(Explode(0));
}

void ExplosiveBehaviour::Disarm() {
  StopAllRoutines();
  Armed = false;
}

bool ExplosiveBehaviour::IsSpent(bool forceDoubleCheck) const {
  // An explosive that has not gone off is never spent. One that has is spent for good, except to
  // callers passing false while CanExplodeMultipleTimes is set.
  return hasExploded && (!CanExplodeMultipleTimes || forceDoubleCheck);
}

Routine ExplosiveBehaviour::Explode(float delay, bool forceDoubleCheck) {
  LogInfo("BOOOOOOM");
  if (IsSpent(forceDoubleCheck)) co_return;
  Armed = true;
  OnArm();

  co_await Seconds(delay);
  // Even a fuse of 0 passes through here, so the blast never runs inside the collision or message
  // handler that started it.
  co_await EndOfFrame();
  // Another fuse may have burnt down meanwhile.
  if (!IsSpent(forceDoubleCheck)) Blast();
}

void ExplosiveBehaviour::Blast() {
  OnExplode();
  if (DestroyOnExplode) {
    // The fragment rays start at this object's position and stop at the first collider, so its own
    // colliders must be off before they are cast.
    for (Ref<Collider> collider : object->GetComponentsInChildren<Collider>()) collider->enabled = false;
  }
  if (object->GetComponent<LimbBehaviour>()) StatManager::UnlockAchievement("INSIDES_HURT");

  const Vec2 position = object->Position();
  const bool underwater =
      (physicalBehaviour && physicalBehaviour->IsUnderWater) || WaterBehaviour::IsPointUnderWater(position);
  // A negative ray count is raised to 0 before the cast; -1 would otherwise wrap to over four
  // billion rays.
  ExplosionCreator::CreateExplosionWithWater(
      underwater, {.FragmentationRayCount = static_cast<uint32_t>(Max(FragmentationRayCount, 0)),
                   .Position = position,
                   .Range = Range,
                   .FragmentForce = FragmentForce,
                   .CreateParticlesAndSound = ParticleEffectAndSound,
                   .EffectSize = ExplosionCreator::LargeOrMedium(BigExplosion),
                   .DismemberChance = DismemberChance,
                   .BallisticShrapnelCount = BallisticShrapnelCount});
  AffectSurroundings();

  if (const auto container = object->GetComponent<BloodContainer>()) container->ClearLiquid();
  if (!underwater && VFXOverride) Instantiate(VFXOverride, position);
  RemoveObject();
  hasExploded = true;
}

void ExplosiveBehaviour::AffectSurroundings() const {
  // With all three at 0, their default, the search and its sight lines are skipped.
  if (BurnPower <= kLeastBurnPower && ShockwaveLiftForce <= kLeastLift &&
      std::abs(AffectVictimTemperature) <= kLeastTemperature)
    return;
  // A victim is affected once for each of its colliders in sight.
  for (Ref<Collider> collider : physics::OverlapCircle(object->Position(), Range, BlockingLayers)) {
    // The map never cools down again, so it is left as it is.
    const Ref<PhysicalBehaviour> victim = PhysicalBehaviour::Of(collider->object);
    if (victim && !victim->object->isStatic && HasLineOfSightTo(collider)) Affect(*victim);
  }
}

bool ExplosiveBehaviour::HasLineOfSightTo(Ref<Collider> target) const {
  // The line runs between the two objects' positions. Another collider of the victim's own object
  // blocks it too, while an empty list counts as clear.
  const RayHits hits = physics::LinecastAll(target->object->Position(), object->Position(), BlockingLayers);
  return std::all_of(hits.begin(), hits.end(), [&](const RayHit& hit) {
    return hit.collider == target || hit.collider->object->IsWithin(object);
  });
}

void ExplosiveBehaviour::Affect(PhysicalBehaviour& victim) const {
  // Scaled by mass, so light and heavy bodies gain the same speed.
  victim.rigidbody->AddForce({0, victim.rigidbody->Mass() * ShockwaveLiftForce});
  // A burn power of 0.8 chars up to 0.1; Max keeps a worse burn from being undone.
  victim.BurnProgress = Max(victim.BurnProgress, BurnPower * kCharPerBurnPower * Random::Value());
  if (Utils::Chance(BurnPower)) victim.Ignite(true, object->Position());

  // The product is positive only if the change goes the way the sign asks: 200 warms a body at 20
  // but leaves one at 300 alone, and -50 cools both. With a heat capacity of 0.07 the body at 20
  // covers half the gap, to 110.
  const float difference = AffectVictimTemperature - victim.Temperature;
  if (difference * AffectVictimTemperature > 0)
    victim.Temperature += difference * Clamp01(kBlastHeatCapacity / victim.GetHeatCapacity());
}

void ExplosiveBehaviour::RemoveObject() const {
  // The object stays here unless it breaks, and its killzone is not removed.
  if (!DestroyOnExplode && !DisintegrateOnExplode) {
    if (const auto breakable = object->GetComponent<DestroyableBehaviour>()) breakable->Break({});
    return;
  }
  if (const auto limb = object->GetComponent<LimbBehaviour>())
    limb->Crush();
  else if (DestroyOnExplode)
    Destroy(object);
  else if (physicalBehaviour && physicalBehaviour->Disintegratable && !physicalBehaviour->isDisintegrated)
    physicalBehaviour->Disintegrate();
  Destroy(Killzone);
}

}  // namespace game
