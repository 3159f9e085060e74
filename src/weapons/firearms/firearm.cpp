/*
 * Fires a conventional gun. A use signal zeroes the burst count and shoots at once or after
 * `FireDelay`; `OnFrame` then keeps an automatic gun firing while it is held. `Shoot` sounds,
 * heats and counts the shot, shows its effects and calls `Fire` for each bullet, which kicks the
 * body and passes a direction to the emitter. `shotIndex` ties these together: at zero the next
 * shot reloads the emitter's settings, and above zero the burst may go on. `OnCreate` must come
 * first, as it makes the audio source and particles that a shot uses.
 */
#include "weapons/firearms/firearm.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "frontend/settings/preferences.h"
#include "machines/signals/activation_propagation.h"
#include "weapons/firearms/gunshot_source.h"

namespace game {
namespace {

constexpr float kLeastSpread = 0.0025f;
constexpr float kCasingSize = 0.18f;
/// Of the shots after the first in a burst, and of the far echo.
constexpr float kBurstVolume = 0.5f;
constexpr float kEchoVolume = 0.5f;

// For each unit of the cartridge's recoil.
constexpr float kKick = 0.5f;
constexpr float kHeat = 0.05f;
constexpr float kPulseForce = 1.f / 25;
constexpr float kPulseRange = 1.f / 3;

void OnRicochet(const BallisticsEmitter::CallbackParams& ricochet) {
  Instantiate(Load<Prefab>("Prefabs/Ricochet"), ricochet.Position);
}

}  // namespace

COMPONENT(FirearmBehaviour) {
  type.Authored(FIELDS(barrelPosition, barrelDirection, casingPosition, casingDirection));
  // The multipliers are left out of snapshots: a restored attachment adds its own again.
  type.Authored(FIELDS(Cartridge, LayersToHit, InaccuracyMultipliers));
  type.Saved(FIELDS(BulletsPerShot, InitialInaccuracy, ApplyCharge, ShotHeatMultiplier, MuzzleShockwave,
                    StartInCollider, FireDelay, Automatic, AutomaticFireInterval, IgnoreUse, ShotVolume));
  type.Authored(FIELDS(ShotSounds, TriggerSound, DistantSound, MuzzleFlashEffectOverride, EjectShells,
                       UseCustomCasingTexture, CasingSizeMultiplier, OnFire));
  type.Runtime(FIELDS(Phys, BallisticsEmitter));
  type.Runtime(GETTERS(ShotIndex));
  type.Receives<msg::Use>(&FirearmBehaviour::Use);
}

void FirearmBehaviour::OnCreate() {
  // Phys and rigidbody may both be null; later uses test for that.
  Phys = object->GetComponent<PhysicalBehaviour>();
  rigidbody = object->GetComponent<Rigidbody>();

  audioSource = AddGunshotSource(*object);

  BallisticsEmitter.ConnectedBehaviour = this;
  BallisticsEmitter.BulletRicochetCallback = OnRicochet;
  CreateEffects();
}

void FirearmBehaviour::CreateEffects() {
  casings = Instantiate(Load<Prefab>("Prefabs/BulletCasing"), object)->GetComponent<ParticleSystem>();
  casings->size = CasingSizeMultiplier * kCasingSize;
  if (UseCustomCasingTexture && Cartridge && Cartridge->Casing) casings->material = Cartridge->Casing;
  // With an override `muzzleFlash` stays null, and `ShowMuzzleFlash` returns before reaching it.
  if (!MuzzleFlashEffectOverride)
    muzzleFlash = Instantiate(Load<Prefab>("Prefabs/MuzzleSmoke"), object)->GetComponent<ParticleSystem>();
}

// Runs only for a shot at index 0, so a new cartridge, layer mask or tracer preference takes
// effect after the next `ResetIndex`, not within a burst.
void FirearmBehaviour::SetTraversalSettings() {
  const bool tracers = UserPreferenceManager::Current().TracerBullets;
  BallisticsEmitter.Cartridge = Cartridge;
  BallisticsEmitter.LayersToHit = LayersToHit;
  BallisticsEmitter.WaterLayer = LayersToHit | Layer::Water;
  BallisticsEmitter.DoTraversal = tracers;
  // With tracers, a start speed of 24 gives 6, while 10 gives 2.5, raised to 4, and 100 gives 25,
  // cut to 8.
  BallisticsEmitter.MaxRange = tracers ? Clamp(0.25f * Cartridge->StartSpeed, 4, 8) : 1000;
}

Vec2 FirearmBehaviour::BarrelPosition() const {
  return rigidbody ? rigidbody->WorldPoint(barrelPosition * object->WorldScale())
                   : object->TransformPoint(barrelPosition);
}

float FirearmBehaviour::GetInaccuracyMultiplier() const {
  float product = 1;
  for (float factor : InaccuracyMultipliers) product *= factor;
  return product;
}

void FirearmBehaviour::Use(const ActivationPropagation&) {
  if (IgnoreUse) return;
  // Zeroed before the delay, so `OnFrame`, which needs a nonzero index, cannot continue a burst
  // until the delayed shot has been fired.
  ResetIndex();
  if (FireDelay <= 0) return Shoot();
  audioSource->PlayOneShot(TriggerSound);
  CallAfter(FireDelay, [this] { Shoot(); });
}

void FirearmBehaviour::OnFrame() {
  timer += Time::Delta();
  if (!IgnoreUse && shotIndex != 0 && Phys && Phys->IsBeingUsedContinuously()) ShootContinuous();
}

void FirearmBehaviour::ShootContinuous() {
  // At most one shot a frame, and `Shoot` zeroes the timer, so time over the interval is lost: at
  // 0.05 with frames of 0.04 seconds, a shot comes every second frame, 0.08 apart.
  if (Automatic && timer > AutomaticFireInterval) Shoot();
}

void FirearmBehaviour::Shoot() {
  if (!enabled) return;
  // The sounds and the settings both depend on the index being 0 for a first shot, so they come
  // before it is raised.
  PlayShotSounds();
  if (shotIndex == 0) SetTraversalSettings();
  const float recoil = Cartridge->Recoil;
  if (Phys) Phys->Temperature += ShotHeatMultiplier * recoil * kHeat / Phys->GetHeatCapacity();
  timer = 0;
  ++shotIndex;

  if (MuzzleShockwave)
    ExplosionCreator::CreatePulseExplosion(BarrelPosition(), recoil * kPulseForce, recoil * kPulseRange,
                                           false, false);
  ShowMuzzleFlash();
  if (EjectShells) PlayEffect(*casings, CasingPosition(), CasingDirection(), 1);
  // Each bullet brings its own kick, so eight pellets push the gun eight times, though heat and
  // shockwave come once a shot.
  for (int i = 0; i < BulletsPerShot; ++i) Fire();
  OnFire();
}

void FirearmBehaviour::PlayShotSounds() {
  audioSource->volume = ShotVolume;
  audioSource->PlayOneShot(Utils::PickRandom(ShotSounds), Automatic && shotIndex > 0 ? kBurstVolume : 1);
  if (DistantSound != DistantSoundBehaviour::SoundType::None)
    DistantSoundBehaviour::Instance->Play(DistantSound, object->Position(), kEchoVolume);
}

void FirearmBehaviour::ShowMuzzleFlash() {
  if (MuzzleFlashEffectOverride) {
    Instantiate(MuzzleFlashEffectOverride, BarrelPosition(), AngleOf(BarrelDirection()));
    return;
  }
  // One bullet of damage 32 gives 32^0.6 = 8, so size 2. Eight of damage 10 would give about 3.5
  // and are held to 2.5.
  const float size = Clamp(0.25f * std::pow(Cartridge->Damage * BulletsPerShot, 0.6f), 0.5f, 2.5f);
  PlayEffect(*muzzleFlash, BarrelPosition(), BarrelDirection(), size);
}

void FirearmBehaviour::PlayEffect(ParticleSystem& effect, Vec2 position, Vec2 direction, float size) {
  // Mirrored back, so that its x axis is the direction whichever way the gun faces.
  effect.object->SetLocalScale({object->WorldScale().x > 0 ? size : -size, size});
  effect.object->SetRight(direction);
  effect.object->SetPosition(position);
  effect.Play();
}

void FirearmBehaviour::Fire() {
  const Vec2 muzzle = BarrelPosition();
  // Pushes back along the gun's x axis, not `barrelDirection`; the signed scale turns the kick
  // round for a mirrored gun.
  if (rigidbody)
    rigidbody->AddImpulseAt(object->Right() * (-kKick * Cartridge->Recoil * object->WorldScale().x), muzzle);
  BallisticsEmitter.Charge = ApplyCharge && Phys ? Phys->Charge() : 0;
  // The default 0.001 is under the floor, so multipliers matter to such a gun only once their
  // product passes 2.5.
  const float spread = Max(InitialInaccuracy * GetInaccuracyMultiplier(), kLeastSpread);
  BallisticsEmitter.Emit(muzzle, BarrelDirection() + Random::InsideUnitCircle() * spread);
}

}  // namespace game
