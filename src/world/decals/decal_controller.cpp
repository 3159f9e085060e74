/*
 * Registers the decal controller with reflection, marks it as skipped by serialisation and binds
 * decal messages to its handler.
 */
#include "world/decals/decal_controller.h"

#include "core/messages.h"
#include "engine/reflect/describe.h"
#include "state/skip_serialisation.h"

namespace game {

COMPONENT(DecalControllerBehaviour) {
  type.Mark(SkipSerialisationAttribute{});
  type.Authored(FIELDS(DecalDescriptor));
  type.Receives<msg::Decal>(&DecalControllerBehaviour::Decal);
}

}  // namespace game
