#include "world/decals/decal_controller.h"

#include "core/messages.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(DecalControllerBehaviour) {
  type.Authored(FIELDS(DecalDescriptor));
  type.Receives<msg::Decal>(&DecalControllerBehaviour::Decal);
}

}  // namespace game
