#pragma once

#include "core/prelude.h"

namespace game {

/// Lines the snapping grid up with its map.
class WorldGridOffset final : public Component {
 public:
  Vec2 GridOffset{-0.24f, 0.025f};

  /// Added to a point before it is snapped. It holds until another map sets it.
  static Vec2 Offset() { return Service<Current>().offset; }

  void OnFirstFrame() override { Service<Current>().offset = GridOffset; }

 private:
  struct Current {
    Vec2 offset;
  };
};

}  // namespace game
