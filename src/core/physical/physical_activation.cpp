// The body's part in activation. It only counts and reports; the devices beside it do the work.

#include <algorithm>

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "machines/signals/activation_propagation.h"
#include "machines/signals/continuous_activation.h"
#include "mods/mod_api.h"

namespace game {
namespace {

constexpr float kHaltDelay = 0.016f;  // seconds

using Counters = decltype(PhysicalBehaviour::ContinuousActivationTracker);
using Question = bool (*)(const DeltaInt&);

bool IsUsed(const DeltaInt& uses) { return uses.Value > 0; }
bool WasUsed(const DeltaInt& uses) { return uses.PreviousValue > 0; }
// The counts are only compared with zero: a Value of 2 after a PreviousValue of 0 has started, 0
// after 2 has stopped, and 3 after 2 is neither.
bool HasStarted(const DeltaInt& uses) { return IsUsed(uses) && !WasUsed(uses); }
bool HasStopped(const DeltaInt& uses) { return !IsUsed(uses) && WasUsed(uses); }

/// The channel of a wire or a converter comes from a saved file, and can be anything.
bool IsChannel(int channel) {
  // The result guards indices into ContinuousActivationTracker, which has 3 entries, so
  // AllChannels must not grow beyond that array. The signed size keeps the comparison right for
  // negative channels.
  return channel >= 0 && channel < std::ssize(ActivationPropagation::AllChannels);
}

// Each channel is judged by itself. If one channel starts while another stops, the questions for
// starting and for stopping are both answered with yes.
bool Ask(const Counters& counters, Question question) {
  return std::any_of(counters.begin(), counters.end(), question);
}
bool Ask(const Counters& counters, Question question, int channel) {
  // The range test must come first, since the channel is used as an index. An unknown channel is
  // answered with no.
  return IsChannel(channel) && question(counters[channel]);
}

}  // namespace

bool PhysicalBehaviour::IsBeingUsedContinuously() const { return Ask(ContinuousActivationTracker, IsUsed); }
bool PhysicalBehaviour::WasBeingUsedContinuously() const { return Ask(ContinuousActivationTracker, WasUsed); }
bool PhysicalBehaviour::StartedBeingUsedContinuously() const {
  return Ask(ContinuousActivationTracker, HasStarted);
}
bool PhysicalBehaviour::StoppedBeingUsedContinuously() const {
  return Ask(ContinuousActivationTracker, HasStopped);
}

bool PhysicalBehaviour::IsBeingUsedContinuously(int channel) const {
  return Ask(ContinuousActivationTracker, IsUsed, channel);
}
bool PhysicalBehaviour::WasBeingUsedContinuously(int channel) const {
  return Ask(ContinuousActivationTracker, WasUsed, channel);
}
bool PhysicalBehaviour::StartedBeingUsedContinuously(int channel) const {
  return Ask(ContinuousActivationTracker, HasStarted, channel);
}
bool PhysicalBehaviour::StoppedBeingUsedContinuously(int channel) const {
  return Ask(ContinuousActivationTracker, HasStopped, channel);
}

void PhysicalBehaviour::Use() { ModAPI::InvokeItemActivated(this, this); }

void PhysicalBehaviour::UseContinuous(const ActivationPropagation& signal) {
  if (!IsChannel(signal.Channel)) return;
  // Signals add up, so two on the same channel count as 2. A signal on an unknown channel has
  // already been dropped and does not reach NoteCount either.
  ContinuousActivationTracker[signal.Channel].Increment(1);
  ContinuousActivationBehaviour::NoteCount();
}

void PhysicalBehaviour::ForceSendUse() {
  const Ref<GameObject> root = object->Root();
  // The signal is made from the root, but the broadcast starts at this object, so its parents and
  // siblings do not get it from here.
  for (uint16_t channel : ActivationPropagation::AllChannels)
    object->Broadcast<msg::Use>(ActivationPropagation::FromSource(root, channel, root));
}

void PhysicalBehaviour::HaltNextPropagation() {
  // Halting at once would set the delay to -1 while the present signal may still need the old
  // value.
  CallAfter(kHaltDelay, [this] { HaltPropagation(); });
}

}  // namespace game
