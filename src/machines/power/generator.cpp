/*
 * Raises the body's charge to a target each frame while switched on, scaled by a warm-up unless
 * the change is instant. Physics steps warm the body and may shake it, with the same warm-up
 * scaling the force. A signal restarts the warm-up, flips the state, and then brings sound and
 * particles in line. The material and the glow on a child object only read the charge as a share
 * of `TargetCharge`.
 */
#include "machines/power/generator.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/playing.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {

constexpr float kFramesPerSecond = 60;  // at which the warm-up rate is given
constexpr float kLoudest = 0.2f;        // of the running sound, at the target charge
/// It warms its body up to this share of its target charge, in degrees Celsius.
constexpr float kWarmthPerCharge = 0.25f;
constexpr float kWarmingRate = 0.02f;  // over the body's heat capacity, per physics step

const Symbol kProgress("_Progress");

}  // namespace

COMPONENT(GeneratorBehaviour) {
  type.Saved(FIELDS(Activated, TargetCharge, TargetEnergyReachSpeed, Vibrate, VibrateForce,
                    VibrateRotationSpeed, WarmupProgress, InstantChargeChange));
  type.Authored(FIELDS(particles, physicalBehaviour, generatorAudioSource, OnSwitch));
  type.Operations(METHODS(UpdateActivation));
  type.Receives<msg::Use>(&GeneratorBehaviour::Use);
}

Vec2 GeneratorBehaviour::ForceVector() const {
  const float turn = Time::Now() * VibrateRotationSpeed;
  return VibrateForce * Vec2(std::cos(turn), std::sin(turn));
}

void GeneratorBehaviour::OnCreate() { renderer = object->GetComponent<SpriteRenderer>(); }

void GeneratorBehaviour::OnFirstFrame() { UpdateActivation(); }

void GeneratorBehaviour::Use(const ActivationPropagation&) {
  if (!enabled) return;
  // Reset on switching off as well, so each start by a signal warms up from 0.
  WarmupProgress = 0;
  Activated = !Activated;
  UpdateActivation();
  OnSwitch();
}

void GeneratorBehaviour::UpdateActivation() {
  if (generatorAudioSource) SetPlaying(*generatorAudioSource, Activated);
  if (particles) SetPlaying(*particles, Activated);
}

void GeneratorBehaviour::OnFrame() {
  PhysicalBehaviour& body = *physicalBehaviour;
  // The addition below can overshoot 1, so the value is clamped before it scales the target.
  WarmupProgress = Clamp01(WarmupProgress);
  if (Activated) {
    const float target = InstantChargeChange ? TargetCharge : TargetCharge * WarmupProgress;
    body.SetCharge(Max(body.Charge(), target));  // a stronger charge from elsewhere stays
    // At a rate of 0.01 a frame of 1/60 s adds 0.01, so a full warm-up takes about 1.67 s at any
    // frame rate.
    WarmupProgress += Time::Delta() * kFramesPerSecond * TargetEnergyReachSpeed;
  } else if (InstantChargeChange) {
    body.SetCharge(0);
  }
  if (generatorAudioSource) generatorAudioSource->volume = body.Charge() / TargetCharge * kLoudest;
}

void GeneratorBehaviour::OnPhysicsStep() {
  if (!Activated) return;
  PhysicalBehaviour& body = *physicalBehaviour;
  const float warmest = TargetCharge * kWarmthPerCharge;
  // Only ever heats: a body already hotter is left alone. A target charge of 100 warms towards 25
  // degrees; with a heat capacity of 2, each step closes 0.01 of the gap, so 5 becomes 5.2.
  if (body.Temperature < warmest)
    body.Temperature = Lerp(body.Temperature, warmest, Clamp01(kWarmingRate / body.GetHeatCapacity()));
  if (Vibrate) body.rigidbody->AddRelativeForce(WarmupProgress * ForceVector());
}

void GeneratorBehaviour::OnBeforeDraw() {
  if (renderer) renderer->values.SetFloat(kProgress, physicalBehaviour->Charge() / TargetCharge);
}

// Also as it is destroyed, when its parts may have gone first.
void GeneratorBehaviour::OnDisable() {
  // Enabling it again therefore leaves it off until a signal comes.
  Activated = false;
  if (generatorAudioSource) generatorAudioSource->Stop();
  if (particles) particles->Stop();
}

// ---- Battery glow

COMPONENT(BatteryGlow) { type.Runtime(FIELDS(Generator)); }

void BatteryGlow::OnFirstFrame() {
  const Ref<GameObject> parent = object->Parent();
  if (parent) Generator = parent->GetComponent<GeneratorBehaviour>();
  glow = object->GetComponent<SpriteRenderer>();
  // Keeps the authored colour, since `OnAfterFrame` replaces the alpha on the sprite itself.
  if (glow) color = glow->color;
}

void BatteryGlow::OnAfterFrame() {
  if (!Generator || !glow) return;
  // A charge of 50 against a target of 100 gives an alpha of 0.5.
  glow->color = color.WithAlpha(Generator->physicalBehaviour->Charge() / Generator->TargetCharge);
}

}  // namespace game
