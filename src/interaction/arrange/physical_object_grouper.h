#pragma once

#include <span>

#include "core/prelude.h"

namespace game {

class PhysicalBehaviour;

namespace PhysicalObjectGrouper {

/// Joins the bodies into one rigid body, at their centre of mass. Nothing in the game offers this any more.
void Group(std::span<const Ref<PhysicalBehaviour>> bodies);

}  // namespace PhysicalObjectGrouper
}  // namespace game
