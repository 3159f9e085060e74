#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class LineRenderer;
}

namespace game {

/// Draws a line renderer as a cubic curve between two nodes, leaving and entering each along its direction.
class SmoothLineControllerBehaviour : public Component {
 public:
  struct Node {
    Ref<GameObject> Transform;
    /// When set, the node points at it; else along `LocalDirection`, in the node's space.
    Ref<GameObject> DirectionTarget;
    Vec2 LocalDirection{1, 0};

    Vec2 Direction() const;
  };

  Ref<engine::LineRenderer> LineRenderer;
  float Length = 1;
  int Steps = 8;
  bool AutoLength = false;
  Node From;
  Node To;
  bool AutoAdjustWidth = false;

  void Initialise();
  void UpdateLine();
  static Vec2 GetBezierPoint(float t, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3);

  void OnFirstFrame() override { Initialise(); }
  void OnFrame() override { UpdateLine(); }

 private:
  std::vector<Vec2> vertices;
  /// The renderer's own width, that `AutoAdjustWidth` scales.
  float baseWidth = 0.1f;
};

}  // namespace game
