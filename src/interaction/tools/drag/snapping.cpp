#include "interaction/tools/drag/snapping.h"

#include "core/utils/numbers.h"
#include "interaction/input/input_system.h"
#include "world/maps/world_grid_offset.h"

namespace game {
namespace {

constexpr float kGridStep = 0.3034091f;  // a quarter of a metre

}  // namespace

bool IsSnapping() { return InputSystem::Held("snap"); }

Vec2 SnapToGrid(Vec2 point) {
  return Utils::Snap(point + WorldGridOffset::Offset(), kGridStep) - WorldGridOffset::Offset();
}

}  // namespace game
