#pragma once

#include "core/prelude.h"

namespace game {

/// A point near its object. Nothing uses it.
class ExistifUnderwater : public Component {
 public:
  Vec2 Offset;
  /// 1: the offset turns and scales with the object; otherwise it is along the world's axes.
  int Space = 0;
  /// Nothing reads it.
  bool Invert = false;

  Vec2 GetPoint() const;
};

}  // namespace game
