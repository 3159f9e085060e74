/*
 * Passes activations on in two ways: one component forwards them to the parent object, and the
 * other turns them into an event followed by an optional callback.
 */
#include "machines/signals/use_relays.h"

#include "core/messages.h"
#include "engine/reflect/describe.h"
#include "machines/signals/activation_propagation.h"

namespace game {

COMPONENT(UseBubbler) {
  type.Saved(FIELDS(OnlyDirect));
  type.Receives<msg::Use>(&UseBubbler::Use);
  type.Receives<msg::UseContinuous>(&UseBubbler::UseContinuous);
}

void UseBubbler::Use(const ActivationPropagation& signal) {
  const Ref<GameObject> parent = object->Parent();
  if (parent && (!OnlyDirect || signal.Direct)) parent->Send<msg::Use>(signal);
}

void UseBubbler::UseContinuous(const ActivationPropagation& signal) {
  if (const Ref<GameObject> parent = object->Parent()) parent->Send<msg::UseContinuous>(signal);
}

COMPONENT(UseEventTrigger) {
  type.Authored(FIELDS(Event, OnlyOnce));
  type.Runtime(FIELDS(Action));
  type.Receives<msg::Use>(&UseEventTrigger::Use);
}

void UseEventTrigger::Use() {
  // A disabled trigger returns before the count, so it does not use up its one firing.
  if (!enabled || (OnlyOnce && useCount > 0)) return;
  // Counted first, so an activation raised by the handlers themselves already finds `OnlyOnce`
  // spent.
  ++useCount;
  Event();
  if (Action) Action();
}

COMPONENT(FireExtinguisherBehaviour) { type.Authored(FIELDS(particleSystem)); }

}  // namespace game
