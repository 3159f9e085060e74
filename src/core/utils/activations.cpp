/*
 * Sends activation messages to an object on every channel, and passes single signals on to a use
 * emitter. The two senders share one template and differ in message type and in the pause check.
 */
#include "core/utils/activations.h"

#include "core/global.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "machines/signals/activation_propagation.h"

namespace game::Utils {
namespace {

// Each channel gets its own message, with a new signal that names the target's root as its source.
template <class Message>
void SendOnAllChannels(GameObject& target) {
  for (uint16_t channel : ActivationPropagation::AllChannels)
    target.Send<Message>(ActivationPropagation::FromSource(target.Root(), channel));
}

}  // namespace

void SendAllChannelIsolatedActivation(const Component& source) {
  SendOnAllChannels<msg::IsolatedActivation>(*source.object);
}

void SendAllChannelContinuousIsolatedActivation(const Component& source) {
  // Either condition stops the tick. The single activation above has no such check and goes out
  // even while paused.
  if (Global::main->Paused() || Global::main->GetPausedMenu()) return;
  SendOnAllChannels<msg::IsolatedContinuousActivation>(*source.object);
}

void Activations::SendOnce(const ActivationPropagation& signal, IUseEmitter& target) {
  target.OnSingleUse(signal);
}

void Activations::SendContinuous(const ActivationPropagation& signal, IUseEmitter& target) {
  target.OnContinuousUse(signal);
}

}  // namespace game::Utils
