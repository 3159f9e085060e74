/*
 * Describes the clipboard component to the reflection system, its contents as runtime state.
 */
#include "state/clipboard.h"

#include "engine/reflect/describe.h"

namespace game {

COMPONENT(ClipboardControllerBehaviour) { type.Runtime(FIELDS(ObjectStateInClipboard)); }

}  // namespace game
