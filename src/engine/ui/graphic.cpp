/*
 * Registers the colour and raycast flag as authored, the tint as runtime.
 */
#include "engine/ui/graphic.h"

#include "engine/reflect/describe.h"

namespace engine {

COMPONENT(Graphic) {
  type.Authored(FIELDS(color, raycastTarget));
  type.Runtime(FIELDS(tint));
}

}  // namespace engine
