/*
 * Fires a mounted gun and flies explosive shells. A use signal shoots at once, and while use is
 * held `OnFrame` repeats the shot at an interval that charge shortens. `Shoot` loads the emitter
 * with the present cartridge and explosive settings, kicks the body and emits one bullet; the
 * handlers set in `OnCreate` spawn the effects where it enters, leaves or glances off. The shell
 * component works apart from the gun: it casts a ray along each frame's path, and on a hit it
 * bursts and sends the struck object its damage.
 */
#include "weapons/firearms/machine_gun.h"

#include "core/global.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "machines/signals/activation_propagation.h"

namespace game {
namespace {

constexpr float kSlowestInterval = 0.2f;  // seconds
constexpr float kGreatestSpeedUp = 4;
constexpr float kSpeedUpPerCharge = 0.1f;
constexpr float kKick = 15;
constexpr float kExitEffectSize = 3;
constexpr float kEchoVolume = 0.5f;

constexpr float kShellDamage = 35;
constexpr float kShellDropPerSecond = 0.1f;

}  // namespace

COMPONENT(MachineGunBehaviour) {
  type.Authored(FIELDS(barrelPosition, barrelDirection, Cartridge, ExplosionSettings, Effect, ImpactEffect,
                       RicochetEffect, Sounds, AudioSource, DistantSound));
  type.Saved(FIELDS(ExplosiveRounds, Automatic, FireRateMultiplier, ShockwaveIntensity));
  type.Runtime(FIELDS(BallisticsEmitter));
  type.Operations(METHODS(Shoot));
  type.Receives<msg::Use>(&MachineGunBehaviour::Use);
}

void MachineGunBehaviour::OnCreate() {
  // The gun needs its rigidbody for every shot and `phys` for automatic fire, as neither is tested
  // before use.
  rigidbody = object->GetComponent<Rigidbody>();
  phys = object->GetComponent<PhysicalBehaviour>();
  Global::main->AddAudioSource(AudioSource);

  game::BallisticsEmitter& emitter = BallisticsEmitter;
  emitter.ConnectedBehaviour = this;
  emitter.MaxRange = 5;
  emitter.TracerWidth = 0.1f;
  emitter.DoTraversal = true;
  emitter.BulletEntryCallback = [this](const auto& hit) { OnEntry(hit); };
  emitter.BulletExitCallback = [this](const auto& hit) { OnExit(hit); };
  emitter.BulletRicochetCallback = [this](const auto& hit) { OnRicochet(hit); };
}

void MachineGunBehaviour::OnEntry(const game::BallisticsEmitter::CallbackParams& hit) const {
  ShowImpact(hit, 1);
}

void MachineGunBehaviour::OnExit(const game::BallisticsEmitter::CallbackParams& hit) const {
  ShowImpact(hit, kExitEffectSize);
}

void MachineGunBehaviour::OnRicochet(const game::BallisticsEmitter::CallbackParams& hit) const {
  Instantiate(RicochetEffect, hit.Position);
}

void MachineGunBehaviour::ShowImpact(const game::BallisticsEmitter::CallbackParams& hit, float size) const {
  Instantiate(ImpactEffect, hit.Position, AngleOf(hit.Direction))->SetLocalScale({size, size});
}

void MachineGunBehaviour::Use(const ActivationPropagation&) {
  // Restarts the interval, so that `OnFrame` does not add a second shot right after this one.
  if (Automatic) t = 0;
  Shoot();
}

void MachineGunBehaviour::OnFrame() {
  if (!Automatic || !phys->IsBeingUsedContinuously()) return;
  // Charge 0 is clamped to a factor of 1, an interval of 0.2 seconds; charge 20 gives 0.1, and 40
  // or more gives 0.05.
  if (t > kSlowestInterval / Clamp(phys->Charge() * kSpeedUpPerCharge, 1, kGreatestSpeedUp)) {
    t = 0;
    Shoot();
  }
  // Counts only while in use, and faster with the multiplier: at 2 the gun waits half as long
  // between shots.
  t += Time::Delta() * FireRateMultiplier;
}

void MachineGunBehaviour::Shoot() {
  // Copied for each shot, so a changed cartridge or round type applies from the next one.
  BallisticsEmitter.Cartridge = Cartridge;
  BallisticsEmitter.ExplosiveRound = ExplosiveRounds;
  if (ExplosiveRounds) BallisticsEmitter.ExplosiveRoundParams = ExplosionSettings;

  const Vec2 muzzle = BarrelPosition();
  AudioSource->PlayOneShot(Utils::PickRandom(Sounds));
  rigidbody->AddImpulseAt(-kKick * BarrelDirection(), muzzle);
  Effect->Play();
  // The default 0.25 gives a pulse of force 0.75 and range 1; zero turns it off.
  if (ShockwaveIntensity > 0)
    ExplosionCreator::CreatePulseExplosion(muzzle, 3 * ShockwaveIntensity, 4 * ShockwaveIntensity, false,
                                           false);
  BallisticsEmitter.Emit(muzzle, BarrelDirection());
  if (DistantSound != DistantSoundBehaviour::SoundType::None)
    DistantSoundBehaviour::Instance->Play(DistantSound, object->Position(), kEchoVolume);
}

COMPONENT(MachineGunProjectileBehaviour) { type.Saved(FIELDS(UnitsPerSecond)); }

void MachineGunProjectileBehaviour::OnFrame() {
  // Normalising keeps the speed constant, so the growing drop only bends the path: after one
  // second it is 0.1, about 6 degrees below a level axis. The object itself is not turned.
  const Vec2 direction = Normalised(object->Right() + kDown * drop);
  const float step = UnitsPerSecond * Time::Delta();
  drop += kShellDropPerSecond * Time::Delta();

  // The ray covers exactly this frame's step, so a fast shell cannot jump over a thin body.
  const auto hit = physics::Raycast(object->Position(), direction, step, {Layer::Objects, Layer::Bounds});
  if (!hit) return object->SetPosition(object->Position() + direction * step);

  Destroy(object);
  // Set 0.05 off the surface along its normal, so the burst starts outside what was struck.
  ExplosionCreator::CreateFragmentationExplosion({.FragmentationRayCount = 8,
                                                  .Position = hit->point + 0.05f * hit->normal,
                                                  .Range = 2,
                                                  .FragmentForce = 4,
                                                  .CreateParticlesAndSound = true});
  const Shot shot{hit->normal, hit->point, kShellDamage, true, {}};
  hit->object->Send<msg::Shot>(shot);
  hit->object->Send<msg::ExitShot>(shot);
  // Grows with the frame's length as well as the speed: 100 units per second over 0.02 seconds
  // gives a vector of length 2.
  hit->object->Send<msg::Break>(direction * step);
}

}  // namespace game
