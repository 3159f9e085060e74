#pragma once

#include "core/prelude.h"

namespace engine {
class LineRenderer;
}

namespace game {

/// Draws a slack cord from a point of its own object to a point of another, as between a machine and a part
/// that hangs from it. It only shows: whatever holds the two together is a joint of its own.
class CordBehaviour : public Component {
 public:
  /// On its own object; the line's positions are replaced.
  Ref<engine::LineRenderer> Line;
  Ref<GameObject> Other;
  /// In the spaces of this object and of the other.
  Vec2 Anchor;
  Vec2 OtherAnchor;
  /// The length at which it hangs straight.
  float Length = 1;
  int Segments = 12;

  void OnFirstFrame() override;
  void OnBeforeDraw() override;
};

}  // namespace game
