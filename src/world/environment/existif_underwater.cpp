/*
 * Computes a world position from an offset that is taken either in the object's frame or along the
 * world's axes.
 */
#include "world/environment/existif_underwater.h"

#include "engine/reflect/describe.h"

namespace game {

COMPONENT(ExistifUnderwater) { type.Authored(FIELDS(Offset, Space, Invert)); }

Vec2 ExistifUnderwater::GetPoint() const {
  return Space == 1 ? object->TransformPoint(Offset) : object->Position() + Offset;
}

}  // namespace game
