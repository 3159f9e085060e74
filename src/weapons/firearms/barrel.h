#pragma once

#include "core/prelude.h"

namespace game {

/// Where a barrel given in `weapon`'s own space points in the world. The direction turns round with a
/// mirrored weapon and grows with its scale, as a gun's kick and its shot do.
inline Vec2 MirroredBarrelDirection(const GameObject& weapon, Vec2 local) {
  return weapon.TransformDirection(local) * weapon.LocalScale().x;
}

}  // namespace game
