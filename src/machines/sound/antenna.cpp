#include "machines/sound/antenna.h"

#include "engine/reflect/describe.h"

namespace game {

COMPONENT(AntennaReceiverBehaviour) { type.Runtime(FIELDS(ConnectedAntennae, SignalStrength)); }

}  // namespace game
