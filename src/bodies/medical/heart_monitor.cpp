#include "bodies/medical/heart_monitor.h"

#include "bodies/limb/limb_behaviour.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(HeartMonitorBehaviour) { type.Runtime(FIELDS(ConnectedLimb, IsConnected)); }

}  // namespace game
