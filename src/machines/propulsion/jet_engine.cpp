/*
 * Drives a jet engine as a state machine: Idle, Starting, Active, Shutdown and back to Idle.
 * `Activated` is only the switch; `CurrentState` says what the engine does. The routine `Startup`
 * runs the spool-up one physics step at a time and hands over to `OnPhysicsStep`, which gives full
 * power while Active; `Shutoff` fades the jet frame by frame and then holds off the next start.
 * `TryStartup` and `TryShutoff` each start their routine from one state only, while `ForceShutoff`
 * cuts through from any.
 */
#include "machines/propulsion/jet_engine.h"

#include <cmath>

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/effector.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "machines/damage/damagable_machinery.h"
#include "world/environment/devices/temperature_guides.h"
#include "world/view/camera_shake.h"

namespace game {
namespace {

constexpr int kMostHeated = 32;
/// Of the effectors and the heat over the spool-up, which grow with the square of its progress.
constexpr float kSpoolingShare = 0.25f;
constexpr float kSpoolingThrust = 0.4f;
constexpr float kSpoolingShake = 0.5f;
/// The thump as it reaches full power.
constexpr float kIgnitionShake = 40;
constexpr float kHeating = 0.05f;  // share of the gap to the exhaust's temperature per step, at full power
constexpr float kIdleAfterShutoff = 4;  // seconds

/// The colliders near every jet's exhaust, shared by them all.
std::vector<Ref<Collider>>& Heated() {
  // Its contents matter only within one call of `HeatExhaust`.
  static std::vector<Ref<Collider>> heated;
  return heated;
}

}  // namespace

ENUM(JetEngineBehaviour::State, Idle, Starting, Active, Shutdown);

COMPONENT(JetEngineBehaviour) {
  type.Saved(FIELDS(Activated, CurrentState));
  type.Authored(FIELDS(PhysicalBehaviour, Source, StartupSound, ShutoffSound, IntakeEffector, ExhaustEffector,
                       IntakeForceMultiplier, ExhaustForceMultiplier, ExhaustTemperature,
                       StartupDurationSeconds, ShutoffDurationSeconds, PlasmaJet, Lighting,
                       StartupIntensityCurve, ScreenShakeIntensity, DamagableMachinery, WillDrown, Force));
  type.Operations(METHODS(TryStartup, TryShutoff, ForceShutoff));
  type.Receives<msg::Use>(&JetEngineBehaviour::Use);
  type.Receives<msg::OnAfterDeserialise>(&JetEngineBehaviour::OnAfterDeserialise);
}

void JetEngineBehaviour::OnCreate() {
  guide = object->GetComponent<GuideTemperatureBehaviour>();
  if (ExhaustEffector) exhaustCollider = ExhaustEffector->object->GetComponent<Collider>();
  // `SetIntensity` builds each new colour of the jet from this one, changing the alpha alone.
  if (PlasmaJet) jetColor = PlasmaJet->color;
}

void JetEngineBehaviour::OnFirstFrame() {
  // In Active and Shutdown the jet may be showing, so its look is left alone.
  if (CurrentState == State::Idle || CurrentState == State::Starting) SetIntensity(0);
}

bool JetEngineBehaviour::IsBroken() const { return DamagableMachinery && DamagableMachinery->Destroyed; }

void JetEngineBehaviour::Use(const ActivationPropagation&) {
  if (IsBroken()) return;
  const bool wasOn = Activated;
  Activated = !Activated;
  // While it spools either way this changes nothing but the flag, which keeps it in step with a switch.
  if (wasOn)
    TryShutoff();
  else
    TryStartup();
}

void JetEngineBehaviour::TryStartup() {
  if (IsBroken() || CurrentState != State::Idle) return;
  startup = StartRoutine(Startup());
}

void JetEngineBehaviour::TryShutoff() {
  if (CurrentState != State::Active) return;
  shutoff = StartRoutine(Shutoff());
}

void JetEngineBehaviour::ForceShutoff() {
  // Both routines end first, since either would go on to set the state and the effects again after
  // the reset below.
  startup.Stop();
  shutoff.Stop();
  Activated = false;
  SetEffectors(0);
  CurrentState = State::Idle;
  if (Source) Source->Stop();
  SetGuide(false);
  SetIntensity(0);
}

void JetEngineBehaviour::OnAfterDeserialise(const std::vector<Ref<GameObject>>&) {
  switch (CurrentState) {
    case State::Starting:
      startup.Stop();
      // Routines are not among the saved fields, so the spool-up begins again from nothing. The
      // state goes back to Idle because `TryStartup` refuses any other.
      CurrentState = State::Idle;
      if (Source) Source->Stop();
      SetIntensity(0);
      TryStartup();
      break;
    case State::Active:
      SetGuide(true);
      SetIntensity(1);
      if (Source && !Source->IsPlaying()) Source->Play();
      break;
    case State::Shutdown:
      shutoff.Stop();
      // Likewise `TryShutoff` accepts only Active; the fade then starts again in full.
      CurrentState = State::Active;
      SetIntensity(1);
      TryShutoff();
      break;
    case State::Idle: break;
  }
}

Routine JetEngineBehaviour::Startup() {
  CurrentState = State::Starting;
  if (Source && StartupSound) Source->PlayOneShot(StartupSound);
  SetIntensity(0);
  SetGuide(true);
  // A duration of 0 skips the loop, so the division below never meets it.
  for (float t = 0; t < StartupDurationSeconds; t += Time::kStep) {
    const float progress = t / StartupDurationSeconds;
    // Halfway, effectors and heat have 0.5 * 0.5 * 0.25 = 0.0625 of full power, and at the end
    // still no more than a quarter; the rest comes in one leap when the state turns Active.
    const float spooled = Square(progress) * kSpoolingShare;
    SetEffectors(spooled * std::abs(object->LocalScale().x));
    HeatExhaust(spooled);
    SetIntensity(StartupIntensityCurve.Evaluate(progress));
    Shake(progress * ScreenShakeIntensity * kSpoolingShake);
    // This grows evenly, unlike the effectors: halfway it is 0.2 of `Force`. The scale keeps its
    // sign here, so a mirrored engine pushes the other way.
    if (PhysicalBehaviour)
      PhysicalBehaviour->rigidbody->AddRelativeForce(
          {progress * Force * object->LocalScale().x * kSpoolingThrust, 0});
    co_await NextStep();
  }
  SetIntensity(1);
  Shake(ScreenShakeIntensity * kIgnitionShake);
  if (Source) Source->Play();
  CurrentState = State::Active;
}

Routine JetEngineBehaviour::Shutoff() {
  CurrentState = State::Shutdown;
  if (Source) {
    Source->Stop();
    if (ShutoffSound) Source->PlayOneShot(ShutoffSound);
  }
  SetGuide(false);
  SetIntensity(1);
  for (float t = 0; t < ShutoffDurationSeconds; t += Time::Delta()) {
    SetIntensity(1 - t / ShutoffDurationSeconds);
    co_await NextFrame();
  }
  SetIntensity(0);
  SetEffectors(0);
  // The state stays Shutdown through this wait, so `TryStartup` refuses until it ends: with the
  // default fade of 1 second, about 5 seconds in all.
  co_await Seconds(kIdleAfterShutoff);
  CurrentState = State::Idle;
}

void JetEngineBehaviour::OnPhysicsStep() {
  switch (CurrentState) {
    case State::Active: {
      const float scale = object->LocalScale().x;
      SetEffectors(std::abs(scale));
      HeatExhaust(1);
      if (PhysicalBehaviour) PhysicalBehaviour->rigidbody->AddRelativeForce({Force * scale, 0});
      Shake(ScreenShakeIntensity);
      TestDrowning();
      break;
    }
    // `Startup` sets effectors and thrust in this state, which leaves only the water test.
    case State::Starting: TestDrowning(); break;
    case State::Idle:
    case State::Shutdown: SetEffectors(0); break;
  }
}

void JetEngineBehaviour::TestDrowning() {
  if (!WillDrown || !PhysicalBehaviour || !PhysicalBehaviour->IsUnderWater || !DamagableMachinery) return;
  DamagableMachinery->ForceBreak();
}

void JetEngineBehaviour::SetIntensity(float intensity) {
  if (PlasmaJet) {
    PlasmaJet->color = jetColor.WithAlpha(intensity);
    PlasmaJet->enabled = intensity > 0;
  }
  if (Lighting) {
    // Squared, the light trails the jet: at an intensity of 0.5 its alpha is 0.25.
    Lighting->color = Lighting->color.WithAlpha(Square(intensity));
    Lighting->enabled = intensity > 0;
  }
}

void JetEngineBehaviour::SetEffectors(float force) {
  if (IntakeEffector) IntakeEffector->forceMagnitude = force * IntakeForceMultiplier;
  if (ExhaustEffector) ExhaustEffector->forceMagnitude = force * ExhaustForceMultiplier;
}

void JetEngineBehaviour::SetGuide(bool on) {
  if (guide) guide->enabled = on;
}

void JetEngineBehaviour::Shake(float intensity) const {
  if (CameraShakeBehaviour::main) CameraShakeBehaviour::main->Shake(intensity, object->Position());
}

void JetEngineBehaviour::HeatExhaust(float strength) {
  if (!exhaustCollider) return;
  const float share = Clamp01(strength * kHeating);
  std::vector<Ref<Collider>>& heated = Heated();
  physics::OverlapCollider(exhaustCollider, QueryFilter(ExhaustEffector->colliderMask).AtMost(kMostHeated),
                           heated);
  for (const Ref<Collider>& collider : heated) {
    if (!collider || collider->object == object) continue;
    const Ref<Rigidbody> body = collider->AttachedBody();
    // Catches colliders on other objects that belong to the engine's own body.
    if (body && body->object == object) continue;
    // The member of the same name hides the class, hence `game::` in the type; before a `::` the
    // lookup passes over members that are not types.
    const Ref<game::PhysicalBehaviour> victim = PhysicalBehaviour::Of(body ? body->object : collider->object);
    if (!victim || !victim->SimulateTemperature || victim->Temperature >= ExhaustTemperature) continue;
    // At full power, a body at 20 degrees before an exhaust of 800 gains 0.05 * 780 = 39 in one
    // step. Bodies as hot as the exhaust were skipped above, so it never cools them.
    victim->Temperature += share * (ExhaustTemperature - victim->Temperature);
  }
}

}  // namespace game
