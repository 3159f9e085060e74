/*
 * Sorts four kinds of signal message into four sets of counters, adding one at the signal's
 * channel for each that arrives.
 */
#include "machines/signals/signal_tally.h"

#include "core/messages.h"
#include "engine/reflect/describe.h"
#include "machines/signals/activation_propagation.h"

namespace game {

COMPONENT(SignalTally) {
  type.Receives<msg::IsolatedActivation>(&SignalTally::Isolated);
  type.Receives<msg::IsolatedContinuousActivation>(&SignalTally::IsolatedContinuous);
  type.Receives<msg::Use>(&SignalTally::Use);
  type.Receives<msg::UseContinuous>(&SignalTally::UseContinuous);
}

// The checked at() admits channels 0 to 2 only; another one throws and does not write past the
// array.
void SignalTally::Isolated(const ActivationPropagation& signal) { ++pulses.at(signal.Channel); }
void SignalTally::IsolatedContinuous(const ActivationPropagation& signal) { ++ticks.at(signal.Channel); }
void SignalTally::Use(const ActivationPropagation& signal) { ++uses.at(signal.Channel); }
void SignalTally::UseContinuous(const ActivationPropagation& signal) { ++continuousUses.at(signal.Channel); }

}  // namespace game
