#pragma once

#include "core/prelude.h"

namespace game {

class PhysicalBehaviour;

/// The player activates a body: its wires and everything on and below its object hear of it.
void ActivateByUser(PhysicalBehaviour& body);
/// The same for one cycle of a held key.
void ActivateContinuouslyByUser(PhysicalBehaviour& body);

}  // namespace game
