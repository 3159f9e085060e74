/*
 * Sends a player's activation twice: through the activation helpers, then as a message broadcast
 * on the body's object.
 */
#include "interaction/tools/user_activation.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/activations.h"
#include "machines/signals/activation_propagation.h"

namespace game {

void ActivateByUser(PhysicalBehaviour& body) {
  const ActivationPropagation& signal =
      ActivationPropagation::FromUser(ActivationPropagation::Green, body.object);
  Utils::Activations::SendOnce(signal, body);
  body.object->Broadcast<msg::Use>(signal);
}

// This signal is made without arguments, while the single one names `Green` and the body's object.
void ActivateContinuouslyByUser(PhysicalBehaviour& body) {
  const ActivationPropagation& signal = ActivationPropagation::FromUser();
  Utils::Activations::SendContinuous(signal, body);
  body.object->Broadcast<msg::UseContinuous>(signal);
}

}  // namespace game
