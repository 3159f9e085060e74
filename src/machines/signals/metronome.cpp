/*
 * Beats out pulses at a set rate and swings a hand in step. `Use` toggles it and `SwitchUpdate`
 * resets the phase. Each frame takes one reading of `CurrentTempo` for both the beat and the hand,
 * so that they stay together while charge makes the rate wander.
 */
#include "machines/signals/metronome.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/activations.h"
#include "core/utils/dialogs.h"
#include "engine/reflect/describe.h"
#include "frontend/localization/localized_format.h"
#include "interaction/context_menu/context_menu_options.h"
#include "machines/signals/activation_propagation.h"

namespace game {
namespace {

constexpr float kSeedRange = 1000;
constexpr float kLeastUnsteadyingCharge = 0.01f;
/// At this charge it is as unsteady as it gets.
constexpr float kChargeForFullWander = 20;
constexpr float kWanderSpeed = 4;  // of the noise, per second
constexpr float kWanderRange = 25;
constexpr float kHandStiffness = 6;  // per second

}  // namespace

COMPONENT(MetronomeBehaviour) {
  type.Saved(FIELDS(TempoModifier, Activated));
  type.Authored(FIELDS(HandCurve, Hand, TickAngleBound, PhysicalBehaviour, Tick));
  type.Operations(METHODS(SetTempo, TestBehaviourInEditor));
  type.Receives<msg::Use>(&MetronomeBehaviour::Use);
}

float MetronomeBehaviour::CurrentTempo() const {
  float multiplier = 1;
  const float charge = PhysicalBehaviour->Charge();
  if (charge > kLeastUnsteadyingCharge) {
    const float noise = PerlinNoise(seed, Time::Now() * kWanderSpeed);
    // With noise of 0.5, full charge gives a multiplier of 12.5 and a charge of 10 gives 6.75.
    // Noise below 0.04 slows the beat, and anything above it quickens it.
    multiplier = (noise * kWanderRange - 1) * Clamp01(charge / kChargeForFullWander) + 1;
  }
  // The lower bound also keeps `SwitchUpdate` from dividing by zero.
  return Clamp(multiplier * TempoModifier, MinTempo, MaxTempo);
}

void MetronomeBehaviour::OnFirstFrame() {
  // Drawn for each metronome, so that charged ones do not wander in unison; set before
  // `SwitchUpdate` reads the tempo.
  seed = Random::Value() * kSeedRange;
  AddContextMenuButton(
      this, {"setMetronomeFrequency", "Set metronome rate", "Set metronome rate in Hz", [this] {
               Utils::OpenFloatInputDialog(
                   TempoModifier, this, &MetronomeBehaviour::SetTempo, "Set metronome rate",
                   TranslatedFormat("Target rate in Hertz from {0} Hz to {1} Hz", MinTempo, MaxTempo));
             }});
  SwitchUpdate();
}

void MetronomeBehaviour::SetTempo(float hertz) { TempoModifier = Clamp(hertz, MinTempo, MaxTempo); }

void MetronomeBehaviour::Use(const ActivationPropagation& signal) {
  // A pulse of its own that comes back round a ring of wires must not switch it off.
  if (!enabled || signal.Contains(object->Root())) return;
  Activated = !Activated;
  SwitchUpdate();
}

// The first beat comes half a period after it is switched on.
void MetronomeBehaviour::SwitchUpdate() {
  if (!Activated) return;
  distributor.ResetAccumulator(0.5f / CurrentTempo());
  animationTimer = 0;
}

void MetronomeBehaviour::OnFrame() {
  const float dt = Time::Delta();
  const float tempo = CurrentTempo();
  // Counted in beats: half a second at 2 Hz adds 1.
  animationTimer += dt * tempo;
  distributor.SetRateHz(tempo);
  if (Activated)
    for (int beats = distributor.CalculateCycleCount(dt); beats > 0; --beats) {
      Utils::SendAllChannelIsolatedActivation(*this);
      PhysicalBehaviour->PlayClipOnce(Tick);
    }
  SwingHand(dt);
}

void MetronomeBehaviour::SwingHand(float dt) {
  if (!Hand) return;
  const float swing = Clamp01(HandCurve.Evaluate(animationTimer));
  // With a bound of 11, a swing of 0, 0.5 and 1 aims at -11, 0 and 11 degrees. Switched off, the
  // hand returns to the middle.
  const float target = Activated ? -TickAngleBound + swing * 2 * TickAngleBound : 0;
  const float angle = Hand->LocalRotation();
  const float gap = DeltaAngle(angle, target);
  // Closes a share of the gap each frame: 10 degrees at 0.02 s turns it by 1.2.
  if (gap != 0) Hand->SetLocalRotation(angle + dt * gap * kHandStiffness);
}

// Enabling it again does not restart it; that takes another `Use`.
void MetronomeBehaviour::OnDisable() { Activated = false; }

void MetronomeBehaviour::TestBehaviourInEditor() {
  // The metronome is a parameter, not a capture: the routine outlives this temporary lambda, and
  // captures would go with it.
  StartRoutine([](MetronomeBehaviour& metronome) -> Routine {
    while (true) {
      metronome.Activated = false;
      LogInfo("Test");
      co_await Seconds(1);
    }
  }(*this));
}

}  // namespace game
