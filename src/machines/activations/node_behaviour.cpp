/*
 * Describes the node and its activation records to the reflection system, keeping what is saved
 * apart from what exists only at run time, such as the targets and events.
 */
#include "machines/activations/node_behaviour.h"

#include "engine/reflect/describe.h"

namespace game {

ENUM(Activations::Channel, None, Green, Red, Blue, All);
ENUM(Activations::ActivationEventType, Start, Stop);

STRUCT(Activations::SerialisableActivation) {
  type.Saved(FIELDS(RemainingTime, ActivationChannels, ActivationDepth, EventType));
}

COMPONENT(Activations::NodeBehaviour) {
  type.Saved(FIELDS(DelaySeconds, Started, Ended, SerialisableState));
  type.Runtime(FIELDS(CurrentlyActive, Targets, OnUseStart, OnUseEnd, OnEmit));
}

// Without a node the name is left blank and the channels are still written.
std::string Activations::ActivationTarget::ToString() const {
  return fmt::format("To {0} through channels {1}", Node ? Node->Describe() : "", EnumName(Channels));
}

}  // namespace game
