/*
 * Spins a gun's barrels and fires the firearm beside it while held. Holding builds up `timeHeld`
 * and `rotationSpeed`; past 0.4 seconds `OnFrame` fires the first shot directly and leaves the
 * rest to the firearm's own interval. The use signal only zeroes the firearm's shot index, so that
 * a new hold starts a new burst. Physics steps bleed off speed, and the barrel sounds follow it
 * down.
 */
#include "weapons/firearms/minigun.h"

#include "core/global.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/numbers.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "machines/signals/activation_propagation.h"

namespace game {
namespace {

constexpr float kSpinUpTime = 0.4f;  // seconds
constexpr float kTopSpeed = 0.15f;
constexpr float kLeastAudibleSpeed = 0.06f;
// The speed that a physics step leaves.
constexpr float kDrivenRetention = 0.98f;
constexpr float kCoastingRetention = 0.92f;

}  // namespace

COMPONENT(MinigunBehaviour) {
  type.Authored(
      FIELDS(FirearmBehaviour, RattleAudioSource, FireAudioSource, BarrelStart, BarrelLoop, BarrelStop));
  type.Saved(FIELDS(UpperTemperatureBound));
  type.Receives<msg::Use>(&MinigunBehaviour::Use);
}

void MinigunBehaviour::OnCreate() {
  physicalBehaviour = object->GetComponent<PhysicalBehaviour>();
  spriteRenderer = object->GetComponent<SpriteRenderer>();
  Global::main->AddAudioSource(RattleAudioSource);
  Global::main->AddAudioSource(FireAudioSource);
}

void MinigunBehaviour::Use(const ActivationPropagation&) { FirearmBehaviour->ResetIndex(); }

void MinigunBehaviour::OnPhysicsStep() {
  // Released at the top speed of 0.15, the barrels fall below the audible 0.06 in eleven steps.
  rotationSpeed *= physicalBehaviour->IsBeingUsedContinuously() ? kDrivenRetention : kCoastingRetention;
}

void MinigunBehaviour::OnFrame() {
  const float seconds = Time::Delta();
  // The factor 60 turns speed into turns per second, 0.15 being 9; the remainder keeps the
  // rotation within one turn.
  rotation = std::fmod(rotation + rotationSpeed * seconds * 60, 1.f);

  if (timeHeld > kSpinUpTime) {
    if (!FireAudioSource->IsPlaying()) FireAudioSource->Play();
    // `ShootContinuous` does nothing unless the firearm is automatic, so another kind gives one
    // shot a hold.
    FirearmBehaviour->ShotIndex() == 0 ? FirearmBehaviour->Shoot() : FirearmBehaviour->ShootContinuous();
  }

  if (physicalBehaviour->StartedBeingUsedContinuously()) {
    // Ends the last hold's routine, or two would set clips on the same source.
    StopAllRoutines();
    StartRoutine(PlayBarrelSounds());
  }
  if (physicalBehaviour->IsBeingUsedContinuously()) {
    timeHeld += seconds;
    rotationSpeed = Lerp(rotationSpeed, kTopSpeed, Utils::GetLerpFactorDeltaTime(0.99f, seconds));
  } else if (std::exchange(timeHeld, 0.f) > 0) {
    FireAudioSource->Stop();
  }
}

Routine MinigunBehaviour::PlayBarrelSounds() {
  Rattle(BarrelStart, false);
  co_await Seconds(BarrelStart->length);
  Rattle(BarrelLoop, true);
  // If the speed is still under 0.06 when the start clip ends, the stop clip follows at once.
  co_await Until([this] { return rotationSpeed < kLeastAudibleSpeed; });
  Rattle(BarrelStop, false);
}

void MinigunBehaviour::Rattle(const Asset<AudioClip>& clip, bool loop) {
  RattleAudioSource->clip = clip;
  RattleAudioSource->loop = loop;
  RattleAudioSource->Play();
}

void MinigunBehaviour::OnBeforeDraw() {
  static const Symbol kRotation("_Rotation"), kProgress("_Progress");
  spriteRenderer->values.SetFloat(kRotation, rotation);
  // Squared so that the glow comes late: half the bound shows a quarter.
  spriteRenderer->values.SetFloat(kProgress,
                                  Square(Clamp01(physicalBehaviour->Temperature / UpperTemperatureBound)));
}

}  // namespace game
