/*
 * Registers the channel names and the node's saved fields, among them its delay.
 */
#include "machines/Activations/node_behaviour.h"

#include "engine/reflect/describe.h"

namespace game {

ENUM(Activations::Channel, None, Green, Red, Blue, All);

COMPONENT(Activations::NodeBehaviour) { type.Saved(FIELDS(DelaySeconds, Started, Ended)); }

}  // namespace game
