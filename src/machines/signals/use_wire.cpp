/*
 * Carries activations along a wire, from the body it sits on to the one at the far end of its
 * joint. Single and continuous signals both enter through `Relay`, which filters them and starts
 * `Deliver` on a new branch of the signal. After the delay, a single signal is broadcast at once,
 * while a continuous one is queued until `SendQueued` runs on the next continuous update.
 */
#include "machines/signals/use_wire.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/activations.h"
#include "engine/reflect/describe.h"
#include "interaction/dialogs/notifications.h"
#include "interaction/dialogs/ui_sound.h"
#include "machines/signals/activation_propagation.h"
#include "machines/signals/continuous_activation.h"

namespace game {
namespace {

constexpr float kSecondsBetweenWarnings = 1;
constexpr float kQuietSecondsBeforeWarningSound = 10;

struct Warnings {
  float lastWarningTime = -1000;  // since the scene that showed it was loaded
};

}  // namespace

COMPONENT(UseWireBehaviour) {
  type.Saved(FIELDS(Channel));
  type.Receives<msg::Use>(&UseWireBehaviour::Use);
  type.Receives<msg::UseContinuous>(&UseWireBehaviour::UseContinuous);
  type.Receives<msg::IsolatedActivation>(&UseWireBehaviour::IsolatedActivation);
  type.Receives<msg::IsolatedContinuousActivation>(&UseWireBehaviour::IsolatedContinuousActivation);
}

void UseWireBehaviour::ShowTooManyPropagationsWarning() {
  float& last = Service<Warnings>().lastWarningTime;
  const float quiet = Time::SinceSceneLoad() - last;
  if (quiet <= kSecondsBetweenWarnings) return;
  // The start value of -1000 makes the first warning sound. After one shown at 5 s, another at 5.5
  // s is dropped, and one at 7 s shows its text silently, since only 2 s were quiet.
  if (quiet > kQuietSecondsBeforeWarningSound) UISoundBehaviour::Main->Warning();
  NotificationControllerBehaviour::Show("<color=#ff7000>Too many activation signals!</color>");
  last = Time::SinceSceneLoad();
}

void UseWireBehaviour::Created() {
  SignalWireBehaviour::Created();
  ContinuousActivationBehaviour::Instance->OnContinuousUpdate.Add(this, [this] { SendQueued(); });
}

const ActivationPropagation& UseWireBehaviour::WithPath(const ActivationPropagation& signal) const {
  if (signal.HasPath()) return signal;
  ActivationPropagation& fresh = ActivationPropagation::FromUser(Channel);
  // `FromUser` begins a path on this wire's channel. With `Direct` off, `Relay` does not apply the
  // `SendUserPropagation` test to it.
  fresh.Direct = false;
  return fresh;
}

bool UseWireBehaviour::ValidateSignal(const ActivationPropagation& signal) const {
  // This writes through a const reference, so the caller's signal changes too. A direct signal
  // therefore passes the test below on any wire.
  if (signal.Direct) signal.Channel = Channel;
  return signal.Channel == Channel;
}

void UseWireBehaviour::Relay(const ActivationPropagation& signal, Delivery delivery) {
  constexpr int kLimit = ActivationPropagation::MaximumPropagations;
  if (ActivationPropagation::CurrentlyActiveSignals() >= kLimit) return ShowTooManyPropagationsWarning();
  // A negative delay stops the body from relaying at all.
  if (physicalBehaviour->ActivationPropagationDelay < 0 || !ValidateSignal(signal)) return;
  if (signal.Direct && !physicalBehaviour->SendUserPropagation) return;
  if (signal.TraversedCount > kLimit) return ShowTooManyPropagationsWarning();
  StartRoutine(Deliver(signal.Branch(object->Root()).Hold(), delivery));
}

// The branch is taken by value, so the routine owns a share of it throughout the wait.
Routine UseWireBehaviour::Deliver(Branch branch, Delivery delivery) {
  ++branch->ActivityIntensity;
  co_await Seconds(physicalBehaviour->ActivationPropagationDelay);

  // Looked up only after the wait, since the joint or the far body may have gone in the meantime.
  const Ref<GameObject> destination = DestinationOf(*branch);
  if (!destination) co_return;
  SendGlow();
  if (delivery == Delivery::Continuous) {
    toSendOut.push_back(std::move(branch));
    co_return;
  }
  branch->Target = destination;
  destination->Broadcast<msg::Use>(*branch);
  if (otherPhysicalBehaviour) Utils::Activations::SendOnce(*branch, *otherPhysicalBehaviour);
}

Ref<GameObject> UseWireBehaviour::DestinationOf(const ActivationPropagation& branch) const {
  const Ref<Rigidbody> far = typedJoint ? typedJoint->ConnectedBody() : nullptr;
  // Roots are compared, so a signal is also refused when it would come back to another part of an
  // item it has visited.
  return far && !branch.Contains(far->object->Root()) ? far->object : nullptr;
}

// Every relay waits before it queues, so nothing is added while the queue is walked.
void UseWireBehaviour::SendQueued() {
  for (const Branch& branch : toSendOut) {
    // Checked a second time, because the wire may have lost its far end between queueing and this
    // update.
    const Ref<GameObject> destination = DestinationOf(*branch);
    if (!destination) continue;
    if (otherPhysicalBehaviour) Utils::Activations::SendContinuous(*branch, *otherPhysicalBehaviour);
    branch->Target = destination;
    destination->Broadcast<msg::UseContinuous>(*branch);
  }
  toSendOut.clear();
}

}  // namespace game
