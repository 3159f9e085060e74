#include "interaction/context_menu/context_menu.h"

#include "engine/reflect/describe.h"

namespace game {

COMPONENT(ContextMenuBehaviour) { type.Runtime(FIELDS(isOpen)); }

}  // namespace game
