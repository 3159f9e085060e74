/*
 * Answers single and continuous signals on either of two channels with new ones on the other, both
 * by way of `ConvertChannel`.
 */
#include "machines/signals/signal_converter.h"

#include "core/messages.h"
#include "engine/reflect/describe.h"
#include "machines/signals/activation_propagation.h"

namespace game {

COMPONENT(SignalConverterBehaviour) {
  type.Saved(FIELDS(ChannelA, ChannelB));
  type.Receives<msg::Use>(&SignalConverterBehaviour::Use);
  type.Receives<msg::UseContinuous>(&SignalConverterBehaviour::UseContinuous);
}

bool SignalConverterBehaviour::ConvertChannel(const ActivationPropagation& incoming,
                                              uint16_t& outgoing) const {
  // Set before the tests, so the caller has a valid channel even when the answer is false.
  outgoing = incoming.Channel;
  if (incoming.Direct) return false;
  // With channels 0 and 1, a signal on 0 leaves on 1, one on 1 leaves on 0, and one on 2 is
  // ignored.
  if (incoming.Channel == ChannelA)
    outgoing = ChannelB;
  else if (incoming.Channel == ChannelB)
    outgoing = ChannelA;
  else
    return false;
  return true;
}

void SignalConverterBehaviour::Use(const ActivationPropagation& signal) {
  uint16_t channel = 0;
  if (!ConvertChannel(signal, channel)) return;
  // Starts at this object's root and does not carry on the path of the incoming signal.
  object->Send<msg::IsolatedActivation>(ActivationPropagation::FromSource(object->Root(), channel));
}

void SignalConverterBehaviour::UseContinuous(const ActivationPropagation& signal) {
  uint16_t channel = 0;
  if (!ConvertChannel(signal, channel)) return;
  object->Send<msg::IsolatedContinuousActivation>(ActivationPropagation::FromSource(object->Root(), channel));
}

}  // namespace game
