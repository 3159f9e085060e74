/*
 * Registers the enter and exit handlers for the trigger messages, which they pass to the stored
 * callbacks.
 */
#include "world/maps/props/trigger_event.h"

#include "engine/physics/collision.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(TriggerEventBehaviour) {
  type.Receives<msg::OnTriggerEnter2D>(&TriggerEventBehaviour::OnTriggerEnter2D);
  type.Receives<msg::OnTriggerExit2D>(&TriggerEventBehaviour::OnTriggerExit2D);
}

}  // namespace game
