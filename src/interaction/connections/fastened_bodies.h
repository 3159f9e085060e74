#pragma once

// What wires and pins alike need to know of the two bodies that they hold together.

#include "core/physical/physical_behaviour.h"
#include "engine/physics/joint.h"

namespace game {

/// What the fire has left of a break force, going by the more charred body. Either may be missing.
inline float StrengthAfterBurning(float strength, Ref<PhysicalBehaviour> a, Ref<PhysicalBehaviour> b) {
  if (strength == kInfinity) return strength;
  return (1 - Max(a ? a->BurnProgress : 0, b ? b->BurnProgress : 0)) * strength;
}

/// The joint or the body at its far end is gone, or was not copied along.
inline bool HasLostFarEnd(Ref<Joint> joint, Ref<PhysicalBehaviour> far, bool usedToHaveConnectedBody) {
  return !joint || (far && far->isDisintegrated) || (usedToHaveConnectedBody && !joint->ConnectedBody());
}

}  // namespace game
