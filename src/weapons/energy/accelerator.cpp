/*
 * Runs two energy weapons and the bolts they fire. Each frame a shared base casts a ray over the
 * distance a bolt is about to cover and lets the subclass choose between reflecting and bursting
 * before the object moves on. The accelerator gun turns holding time into charge and, on release,
 * writes energy, reach, speed and arming delay into a fresh bolt. The weaving caster draws its
 * bolts from a pool, so they must reset themselves on reuse and be handed back at the end. Frame
 * steps do the moving and hitting, physics steps the field effects and the homing.
 */
#include "weapons/energy/accelerator.h"

#include <cmath>

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "core/global.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/pools/object_pool.h"
#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/shapes/trail_renderer.h"
#include "machines/signals/activation_propagation.h"
#include "weapons/explosions/explosion_creator.h"
#include "weapons/lightning/lightning_emitter.h"
#include "world/environment/water.h"
#include "world/view/camera_shake.h"

namespace game {
namespace {

constexpr int kFieldBufferSize = 32;
constexpr float kPushPerEnergy = 0.15f;
constexpr float kImpulsePerEnergy = 1.2f;
constexpr float kBreakChancePerEnergy = 1.f / 20;
constexpr float kForkChance = 0.2f;  // of each armed physics step
constexpr Color kForkColour{1, 0.9215686f, 0.0156863f, 1};
constexpr float kForkWidth = 0.04f;
constexpr float kForkAttraction = 3;
constexpr int kForkBaseIterations = 25;
constexpr float kForkStep = 0.07f;
constexpr float kForkRandomness = 0.03f;
constexpr float kForkCharge = 20;
constexpr float kForkHeat = 100;  // degrees
constexpr float kForkBlast = 2;
constexpr float kLargeImpactEnergy = 100;
// What a release fires. Energy, reach, speed and size grow with the charge p of a low-power shot.
constexpr float kFullPowerCharge = 0.9f;
// Starts the waiting sound only; a release already counts as full power from 0.9, which with the
// default 2.357 seconds is reached after about 2.12 seconds.
constexpr float kFullCharge = 0.9999f;
constexpr float kLowEnergy = 15, kLowEnergyPerCharge = 10;
constexpr float kLowRadius = 2;
constexpr float kLowSpeed = 80, kLowSpeedPerCharge = 10;
constexpr float kLowSize = 0.6f, kLowSizePerCharge = 0.4f;
constexpr float kLowRecoil = 0.1f;
constexpr float kFullEnergy = 250, kFullRadius = 6, kFullSpeed = 25, kFullSize = 1.5f;
constexpr float kShakePerEnergy = 0.05f;
// The caster.
constexpr uint32_t kCasterPoolSize = 1024;
constexpr float kCasterBlast = 1;
constexpr float kFreezeChance = 0.5f;
constexpr float kFrozen = -273;  // degrees
constexpr float kNearestHomed = 1;
constexpr float kLeastHomingDot = -0.7f;
constexpr float kHomingRamp = 1.5f;  // per second alive
constexpr float kWaterDrift = 6;
constexpr float kWaterDriftScale = 23.324f;
constexpr int kSeedRange = 10000;

/// Shared by every accelerator bolt; filled and read within one call.
std::vector<Ref<Collider>>& FieldBuffer() {
  static std::vector<Ref<Collider>> buffer;
  return buffer;
}

// Falls back to +x for a zero vector, so a barrel direction squashed to nothing by the object's
// scale still gives a heading of length 1.
Vec2 Normalise(Vec2 v) { return LengthSquared(v) > 0 ? Normalised(v) : Vec2{1, 0}; }

}  // namespace

// ---- The bolt base

COMPONENT(BaseBoltBehaviour) { type.Saved(FIELDS(Speed, Layers)); }

// Returns true only when the bolt must stop. OnHit runs while the object still has its old
// position and heading, which the accelerator bolt reads for the direction of its blow. A
// reflection puts the bolt on the surface, turns it and returns false, so the caller goes on to
// move it.
bool BaseBoltBehaviour::DoHitCheck(float distance) {
  const Vec2 position = object->Position();
  const Vec2 direction = object->Right();
  // A copy, so Layers stays as configured. Without the added energy layers, a bolt whose Layers
  // lack them would fly through energy fields.
  LayerMask mask = Layers;
  if (Global::main) mask.bits |= Global::main->EnergyLayers.bits;
  const std::optional<RayHit> found = physics::Raycast(position, direction, distance, mask);
  // A point that is not a number counts as a miss; a bolt placed there could never move away
  // again.
  if (!found || std::isnan(found->point.x) || std::isnan(found->point.y)) return false;
  hit = *found;
  if (!ShouldReflect(hit)) {
    OnHit(hit);
    object->SetPosition(hit.point);
    return true;
  }
  object->SetRight(Reflect(direction, hit.normal));
  object->SetPosition(hit.point);
  return false;
}

void BaseBoltBehaviour::Step() {
  const float distance = Speed * Time::Delta() * GetSpeedMultiplier();
  if (DoHitCheck(distance)) return Destroy(object);
  object->SetPosition(object->Position() + object->Right() * distance);
}

// ---- The accelerator's bolt

COMPONENT(AcceleratorBoltBehaviour) {
  type.Saved(FIELDS(EnergyLevel, CameraShakeAmount, ImpactStrength, AoERadius, ActivationDelay));
  type.Authored(FIELDS(ImpactEffect, LargeImpactEffect, ImmobiltyFieldLayer, ImmobilityFieldSlowdown));
}

void AcceleratorBoltBehaviour::Step() {
  BaseBoltBehaviour::Step();
  timeAlive += Time::Delta();
}

bool AcceleratorBoltBehaviour::ShouldReflect(const RayHit& found) {
  // Energy fields are triggers; the hub's energy layers also hold ordinary solid bodies, which it bursts on.
  return found.collider->IsTrigger() && Global::main &&
         Global::main->EnergyLayers.Has(found.collider->object->GetLayer());
}

// Shake and slowing apply from the start; pushing, charging, heating and forks wait until
// timeAlive has passed ActivationDelay.
void AcceleratorBoltBehaviour::OnPhysicsStep() {
  const Vec2 position = object->Position();
  if (CameraShakeBehaviour::main) CameraShakeBehaviour::main->Shake(CameraShakeAmount, position, 1);
  const bool held = ImmobiltyFieldLayer.bits != 0 &&
                    !physics::OverlapPoint(position, QueryFilter(ImmobiltyFieldLayer).AtMost(1)).empty();
  // Compounds at each physics step inside a field, the default giving 0.8, 0.64, 0.512 and so on,
  // and jumps back to 1 on the first step outside.
  speedMultiplier = held ? speedMultiplier * ImmobilityFieldSlowdown : 1;
  if (timeAlive <= ActivationDelay) return;

  std::vector<Ref<Collider>>& nearby = FieldBuffer();
  physics::OverlapCircle(position, AoERadius, QueryFilter(Layers).AtMost(kFieldBufferSize), nearby);
  for (const Ref<Collider>& collider : nearby) {
    if (!collider) continue;
    const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(collider->object);
    if (!body) continue;
    const Vec2 away = body->object->Position() - position;
    // The push falls with the square of the distance: energy 250 gives 250 * 0.15 / 25 = 1.5 at 5
    // units and 37.5 at 1 unit.
    const float d2 = LengthSquared(away);
    // A body right at the bolt has no way out; pushing it would give a force that is not a number.
    if (d2 > 0 && body->rigidbody)
      body->rigidbody->AddForce(Normalised(away) * (EnergyLevel * kPushPerEnergy / d2));
    // Charge is only raised to the bolt's level and does not pile up, while heat is added again at
    // each armed step.
    body->SetCharge(Max(body->Charge(), EnergyLevel));
    body->Temperature += EnergyLevel;
  }

  if (Random::Value() <= 1 - kForkChance || !SimpleLightningEmitterBehaviour::Instance) return;
  // The callback holds a Ref and tests it, so a strike reported after the bolt is gone does
  // nothing.
  const Ref<AcceleratorBoltBehaviour> self = this;
  SimpleLightningEmitterBehaviour::Instance->Emit(
      position, Random::InsideUnitCircle(), AoERadius * 0.5f, kForkWidth,
      [self](Ref<PhysicalBehaviour> body, Vec2 point) {
        if (self) self->StrikeFork(body, point);
      },
      kForkColour, Layers, kForkAttraction, static_cast<int>(EnergyLevel + kForkBaseIterations), kForkStep,
      kForkRandomness);
}

// Adds to the charge the body already has, unlike the field, so repeated strikes build up.
void AcceleratorBoltBehaviour::StrikeFork(Ref<PhysicalBehaviour> body, Vec2 point) {
  if (!body || std::isnan(point.x) || std::isnan(point.y)) return;
  body->SetCharge(body->Charge() + kForkCharge);
  body->Temperature += kForkHeat;
  ExplosionCreator::Explode(point, kForkBlast);
}

void AcceleratorBoltBehaviour::OnHit(const RayHit& found) {
  if (const Asset<Prefab>& effect = EnergyLevel > kLargeImpactEnergy ? LargeImpactEffect : ImpactEffect)
    Instantiate(effect, found.point)->SetUp(found.normal);
  ExplosionCreator::CreatePulseExplosion(found.point, ImpactStrength, AoERadius * 0.5f, false, true);
  std::vector<Ref<Collider>>& nearby = FieldBuffer();
  physics::OverlapCircle(found.point, AoERadius, QueryFilter(Layers).AtMost(kFieldBufferSize), nearby);
  // The same impulse at whatever distance within reach: 18 for energy 15, 300 for energy 250.
  const Vec2 blow = object->Right() * (EnergyLevel * kImpulsePerEnergy);
  for (const Ref<Collider>& collider : nearby) {
    if (!collider) continue;
    const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(collider->object);
    if (!body) continue;
    // The chance is EnergyLevel / 20: 0.75 for an uncharged shot and certain above 20, so a
    // full-power bolt sends Break to each body it finds.
    if (Random::Value() < EnergyLevel * kBreakChancePerEnergy)
      body->object->Send<msg::Break>(-found.normal * ImpactStrength);
    body->SetCharge(Max(body->Charge(), EnergyLevel));
    body->Temperature += EnergyLevel;
    if (body->rigidbody) body->rigidbody->AddImpulse(blow);
  }
}

// ---- The accelerator gun

COMPONENT(AcceleratorGunBehaviour) {
  type.Saved(FIELDS(MaxChargeTime, CurrentChargeProgress));
  type.Authored(FIELDS(LoopAudioSource, OneShotAudioSource, SingleShotSound, FullPowerShotSound,
                       ChargeUpSound, FullPowerWaitingLoopSound, LowEnergyBoltLoopSound,
                       HighEnergyBoltLoopSound, Rigidbody, PhysicalBehaviour, Bolt, LocalBarrelPosition,
                       LocalBarrelDirection, RecoilIntensity, MuzzleflashSystem, ChargeUpParticleSystem));
  type.Operations(METHODS(ShootLowPower, ShootFullPower));
}

Vec2 AcceleratorGunBehaviour::BarrelPosition() const { return object->TransformPoint(LocalBarrelPosition); }

Vec2 AcceleratorGunBehaviour::BarrelDirection() const {
  return Normalise(object->TransformVector(LocalBarrelDirection));
}

// Follows one hold from press to release. The three checks stand apart and in this order, so the
// press sets up sound and particles before charge builds, and the release reads the finished
// charge.
void AcceleratorGunBehaviour::OnFrame() {
  if (!PhysicalBehaviour) return;
  const float dt = Time::Delta();
  if (PhysicalBehaviour->StartedBeingUsedContinuously()) {
    if (LoopAudioSource) {
      LoopAudioSource->loop = false;
      LoopAudioSource->PlayOneShot(ChargeUpSound);
    }
    if (ChargeUpParticleSystem) {
      // Starts from nothing and grows by the same dt / MaxChargeTime as the charge, so the effect
      // reaches scale 1 as the charge fills.
      ChargeUpParticleSystem->object->SetLocalScale({0, 0});
      ChargeUpParticleSystem->Play();
    }
  }
  if (PhysicalBehaviour->IsBeingUsedContinuously()) {
    CurrentChargeProgress += dt / MaxChargeTime;
    if (ChargeUpParticleSystem) {
      const Ref<GameObject> effect = ChargeUpParticleSystem->object;
      effect->SetLocalScale(effect->LocalScale() + Vec2{1, 1} * (dt / MaxChargeTime));
    }
    // Comparing the clips lets Play run once per charge; otherwise the loop would restart on each
    // frame at full charge. The release clears the clip so that the next charge can start it
    // again.
    if (CurrentChargeProgress >= kFullCharge && LoopAudioSource &&
        LoopAudioSource->clip != FullPowerWaitingLoopSound) {
      LoopAudioSource->clip = FullPowerWaitingLoopSound;
      LoopAudioSource->loop = true;
      LoopAudioSource->Play();
    }
  }
  if (PhysicalBehaviour->StoppedBeingUsedContinuously()) {
    if (ChargeUpParticleSystem) ChargeUpParticleSystem->Stop();
    if (LoopAudioSource) {
      LoopAudioSource->Stop();
      LoopAudioSource->clip = {};
    }
    if (CurrentChargeProgress >= kFullPowerCharge)
      ShootFullPower();
    else
      ShootLowPower();
    // Must follow the shot, because ShootLowPower works out its bolt from this value.
    CurrentChargeProgress = 0;
  }
  CurrentChargeProgress = Clamp01(CurrentChargeProgress);
}

// At charge 0.5 the bolt has energy 20, speed 85 and size 0.8. A call through Shoot uses whatever
// charge is held at that moment.
void AcceleratorGunBehaviour::ShootLowPower() {
  const float p = CurrentChargeProgress;
  if (OneShotAudioSource && !SingleShotSound.empty())
    OneShotAudioSource->PlayOneShot(Utils::PickRandom(SingleShotSound));
  SpawnProjectile(kLowEnergy + kLowEnergyPerCharge * p, kLowRadius, kLowSpeed + kLowSpeedPerCharge * p,
                  kLowSize + kLowSizePerCharge * p);
  if (Rigidbody) Rigidbody->AddForceAt(-BarrelDirection() * RecoilIntensity * kLowRecoil, BarrelPosition());
  if (MuzzleflashSystem) MuzzleflashSystem->Play();
}

void AcceleratorGunBehaviour::ShootFullPower() {
  if (OneShotAudioSource) OneShotAudioSource->PlayOneShot(FullPowerShotSound);
  SpawnProjectile(kFullEnergy, kFullRadius, kFullSpeed, kFullSize);
  if (Rigidbody) Rigidbody->AddForceAt(-BarrelDirection() * RecoilIntensity, BarrelPosition());
  if (MuzzleflashSystem) MuzzleflashSystem->Play();
}

// Returns the new bolt, or null when no Bolt is set. The speed must not be 0, since the arming
// delay divides by it.
Ref<GameObject> AcceleratorGunBehaviour::SpawnProjectile(float energy, float radius, float speed,
                                                         float size) {
  if (!Bolt) return nullptr;
  const Ref<GameObject> made = Instantiate(Bolt, BarrelPosition());
  made->SetRight(BarrelDirection());
  made->SetLocalScale(made->LocalScale() * size);
  if (const Ref<AcceleratorBoltBehaviour> bolt = made->GetComponent<AcceleratorBoltBehaviour>()) {
    bolt->Speed = speed;
    bolt->AoERadius = radius;
    // The time to fly two radii, so the field wakes once the muzzle is outside its reach: 2 * 2 /
    // 80 = 0.05 seconds for an uncharged shot, 2 * 6 / 25 = 0.48 for a full one.
    bolt->ActivationDelay = 2 * radius / speed;
    bolt->EnergyLevel = energy;
    bolt->CameraShakeAmount = kShakePerEnergy * energy;
  }
  if (const Ref<AudioSource> hum = made->GetComponent<AudioSource>()) {
    // The same threshold picks the impact effect in OnHit, so the hum and the burst of a bolt
    // match.
    hum->clip = energy > kLargeImpactEnergy ? HighEnergyBoltLoopSound : LowEnergyBoltLoopSound;
    hum->Play();
  }
  return made;
}

// ---- The weaving caster

COMPONENT(WeavingCasterBehaviour) {
  type.Saved(FIELDS(ScreenShakeIntensity));
  type.Authored(FIELDS(ShootSounds, MuzzleFlash, Rigidbody, PhysicalBehaviour, BurstShotCount, BulletsPerShot,
                       BurstShotInterval, LocalBarrelPosition, LocalBarrelDirection, bolt));
  type.Receives<msg::Use>(&WeavingCasterBehaviour::Use);
}

Vec2 WeavingCasterBehaviour::BarrelPosition() const { return object->TransformPoint(LocalBarrelPosition); }

Vec2 WeavingCasterBehaviour::BarrelDirection() const {
  return Normalise(object->TransformVector(LocalBarrelDirection));
}

void WeavingCasterBehaviour::OnFirstFrame() {
  // A pool that already exists, made by another caster for instance, keeps its own limit.
  if (!bolt || !PoolGenerator::Instance || PoolGenerator::Instance->GetFor(bolt)) return;
  PoolGenerator::Instance->Ensure(bolt)->MaxPoolSize = kCasterPoolSize;
}

void WeavingCasterBehaviour::Use(const ActivationPropagation&) { Shoot(); }

void WeavingCasterBehaviour::Shoot() {
  if (enabled) StartRoutine(BurstShot());
}

// Each Shoot starts its own run, so bursts can overlap. With the defaults it fires two bolts at 0,
// 0.1 and 0.2 seconds. Disabling the caster ends the burst at the next round, and the barrel is
// read anew each round so the burst follows a turning gun.
Routine WeavingCasterBehaviour::BurstShot() {
  if (PhysicalBehaviour && !ShootSounds.empty())
    PhysicalBehaviour->PlayClipOnce(Utils::PickRandom(ShootSounds));
  for (int round = 0; round < BurstShotCount && enabled; ++round) {
    if (MuzzleFlash) MuzzleFlash->Play();
    if (CameraShakeBehaviour::main)
      CameraShakeBehaviour::main->Shake(ScreenShakeIntensity, object->Position());
    const Vec2 muzzle = BarrelPosition(), direction = BarrelDirection();
    for (int i = 0; i < BulletsPerShot && bolt && PoolGenerator::Instance; ++i) {
      // An exhausted pool hands out nothing, and that bolt is skipped.
      const Ref<GameObject> made = PoolGenerator::Instance->RequestPrefab(bolt, muzzle);
      if (!made) continue;
      made->SetRight(direction);
      if (const Ref<WeavingCasterBoltBehaviour> shot = made->GetComponent<WeavingCasterBoltBehaviour>()) {
        // Needed beside SetRight, because the bolt's Step rebuilds its right side from Direction
        // each frame.
        shot->Direction = direction;
        // Kept in the gun and flipped per bolt, so phases go on alternating between kPi / 2 and 0
        // across rounds, even with an odd BulletsPerShot.
        phaseOffset = !phaseOffset;
        shot->Phase = phaseOffset ? kPi / 2 : 0;
      }
    }
    co_await Seconds(BurstShotInterval);
  }
}

// ---- The caster's bolt

COMPONENT(WeavingCasterBoltBehaviour) {
  type.Saved(FIELDS(Phase, Frequency, Amplitude, AoeRadius, HomingForce, MaxTimeUntilDeath,
                    HomingTemperatureThreshold, Direction));
  type.Authored(FIELDS(ParticleSystem, TrailRendererToDetach, ImpactPoolable));
  type.Receives<msg::OnPoolableInitialised>(&WeavingCasterBoltBehaviour::OnPoolableInitialised);
}

void WeavingCasterBoltBehaviour::OnFirstFrame() {
  // A random start spreads the searches of many bolts over different physics steps.
  frame = Random::RangeInt(0, kSeedRange);
  Direction = object->Right();
}

// Undoes what the last flight left behind. Were isDespawning still true, Step and OnPhysicsStep
// would return at once and the bolt would hang still.
void WeavingCasterBoltBehaviour::OnPoolableInitialised(Ref<ObjectPoolBehaviour> from) {
  frame = Random::RangeInt(0, kSeedRange);
  Direction = object->Right();
  timeAlive = 0;
  if (TrailRendererToDetach) TrailRendererToDetach->Clear();
  pool = from;
  isDespawning = false;
  if (ParticleSystem) ParticleSystem->Play();
}

// Replaces the base step, which destroys the object, and leaves the ending to Despawn so that the
// bolt can go back to its pool.
void WeavingCasterBoltBehaviour::Step() {
  if (isDespawning) return;
  timeAlive += Time::Delta();
  // As long as Direction itself, so the swing angle does not depend on how far homing has
  // stretched Direction: with Amplitude 1 it reaches 45 degrees to either side.
  const Vec2 across{-Direction.y, Direction.x};
  object->SetRight(Direction + Amplitude * std::sin(Time::Now() * Frequency + Phase) * across);
  const float distance = Speed * Time::Delta();
  if (DoHitCheck(distance) || timeAlive > MaxTimeUntilDeath)
    StartRoutine(Despawn());
  else
    object->SetPosition(object->Position() + object->Right() * distance);
}

// Bends Direction, which Step turns into the actual heading. Direction is not normalised here, so
// the longer it has grown, the less a further pull turns it.
void WeavingCasterBoltBehaviour::OnPhysicsStep() {
  if (isDespawning || ++frame % surroundingCheckInterval != 0 || !Global::main) return;
  const Vec2 position = object->Position();
  if (WaterBehaviour::IsPointUnderWater(position))
    Direction += kWaterDrift * Time::Delta() *
                 Utils::GetPerlin2Mapped(kWaterDriftScale * position.x, kWaterDriftScale * position.y);
  const float threshold = PhysicalBehaviour::AmbientTemperature + HomingTemperatureThreshold;
  // Homing fades in over the first two thirds of a second: at 0.2 seconds alive it pulls with 0.3
  // of its strength.
  const float ramp = Clamp01(kHomingRamp * timeAlive);
  for (const Ref<PhysicalBehaviour>& body :
       Global::main->GetPhysicsObjectsNearPositionAccurate(position, AoeRadius, 1)) {
    if (!body || body->Temperature < threshold) continue;
    const Vec2 toward = body->GetClosestPointTo(position) - position;
    const float distance = Length(toward);
    // Also keeps the division below from meeting a zero distance.
    if (distance < kNearestHomed) continue;
    const Vec2 n = toward / distance;
    // Leaves out bodies behind the bolt: with Direction of length 1, those more than about 134
    // degrees off the heading. A longer Direction narrows the kept cone.
    if (Dot(n, Direction) < kLeastHomingDot) continue;
    Direction += n * HomingForce * Clamp01(body->Temperature) * ramp;
  }
}

// Whatever is struck receives Slice; freezing and cutting need a LimbBehaviour on the very object
// that holds the collider.
void WeavingCasterBoltBehaviour::OnHit(const RayHit& found) {
  if (!found.collider) return;
  ExplosionCreator::CreatePulseExplosion(found.point, kCasterBlast, kCasterBlast, false, true);
  if (ImpactPoolable) SpawnEffect(ImpactPoolable, found.point);
  const Ref<GameObject> struck = found.collider->object;
  struck->Send<msg::Slice>();
  const Ref<LimbBehaviour> limb = struck->GetComponent<LimbBehaviour>();
  if (!limb) return;
  if (Utils::Chance(kFreezeChance)) {
    if (limb->PhysicalBehaviour) limb->PhysicalBehaviour->Temperature = kFrozen;
    limb->InternalTemperature = kFrozen;
  }
  if (limb->CirculationBehaviour && limb->PhysicalBehaviour)
    limb->CirculationBehaviour->Cut(
        struck->Position() + limb->PhysicalBehaviour->ObjectArea * Random::InsideUnitCircle(),
        Random::InsideUnitCircle());
}

// Lets the trail run out before giving the object up, which would otherwise cut it short.
// isDespawning is set first so that the bolt neither moves nor strikes during the wait.
Routine WeavingCasterBoltBehaviour::Despawn() {
  isDespawning = true;
  if (ParticleSystem) ParticleSystem->Stop();
  if (TrailRendererToDetach) {
    TrailRendererToDetach->emitting = false;
    co_await Until([&trail = TrailRendererToDetach] { return !trail || trail->PointCount() == 0; });
    // OnPoolableInitialised does not turn emission back on, so without this the next flight would
    // leave no trail.
    TrailRendererToDetach->emitting = true;
  }
  if (pool)
    pool->Return(object);
  else
    Destroy(object);
}

}  // namespace game
