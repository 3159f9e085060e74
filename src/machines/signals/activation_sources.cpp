/*
 * Two components that turn a lasting state into signals: one flips a switch on each use, the other
 * compares a body's charge with a threshold every frame. Both subscribe to the continuous clock
 * and send on its cycles while their state is on; the transformer adds a single pulse at the
 * moment the charge rises past the threshold.
 */
#include "machines/signals/activation_sources.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/activations.h"
#include "engine/reflect/describe.h"
#include "machines/signals/continuous_activation.h"

namespace game {

COMPONENT(ActivationToggleBehaviour) {
  type.Authored(FIELDS(LightObject));
  type.Saved(FIELDS(Activated));
  type.Receives<msg::Use>(&ActivationToggleBehaviour::Use);
}

void ActivationToggleBehaviour::OnCreate() { phys = object->GetComponent<PhysicalBehaviour>(); }

void ActivationToggleBehaviour::OnFirstFrame() {
  ContinuousActivationBehaviour::Instance->OnContinuousUpdate.Add(this, [this] {
    if (Activated) Utils::SendAllChannelContinuousIsolatedActivation(*this);
  });
  ShowLight();
}

void ActivationToggleBehaviour::Use(const ActivationPropagation&) {
  if (!enabled) return;
  Activated = !Activated;
  ShowLight();
}

void ActivationToggleBehaviour::OnDisable() {
  // The clock's callback tests Activated and not enabled, so clearing it here is what stops the
  // stream.
  Activated = false;
  ShowLight();
}

void ActivationToggleBehaviour::ShowLight() {
  if (LightObject) LightObject->SetActive(Activated);
}

COMPONENT(ActivationTransformerBehaviour) { type.Authored(FIELDS(PhysicalBehaviour)); }

void ActivationTransformerBehaviour::OnCreate() {
  // Held signals go out only while it works: a transformer switched off while charged falls silent.
  ContinuousActivationBehaviour::Instance->OnContinuousUpdate.Add(this, [this] {
    if (shouldSend && enabled) Utils::SendAllChannelContinuousIsolatedActivation(*this);
  });
}

void ActivationTransformerBehaviour::OnFrame() {
  // The exchange stores the new reading and yields the old one, so charges of 4.7, 4.9 and 5.0
  // pulse once, at 4.9.
  const bool wasSending = std::exchange(shouldSend, PhysicalBehaviour->Charge() > kThreshold);
  if (shouldSend && !wasSending) Utils::SendAllChannelIsolatedActivation(*this);
}

}  // namespace game
