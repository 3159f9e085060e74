/*
 * Registers components without behaviour by name; one also has authored fields, which no method of
 * its class reads.
 */
#include "core/behaviours/inert.h"

#include "core/physical/physical_behaviour.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(BusGeneratorBehaviour) {
  type.Authored(FIELDS(PhysicalBehaviour, StartPosition, Amount, Offset, AnchorOffset, BreakingThreshold));
}
COMPONENT(DecorativeTubeGenerator) {}
COMPONENT(DeformationBehaviour) {}
COMPONENT(DoesToggle) {}
COMPONENT(GenericActiveIf) {}

}  // namespace game
