#pragma once

#include <vector>

#include "core/prelude.h"

namespace game {

class PhysicalBehaviour;

/// The body at a point of the world, or none. Of several it is the one drawn in front, then the smallest.
Ref<PhysicalBehaviour> PickBody(Vec2 point, LayerMask layers);
/// The bodies that reach into a box of the world; one with several colliders may be listed for each.
std::vector<Ref<PhysicalBehaviour>> BodiesIn(const Bounds& box, LayerMask layers);

}  // namespace game
