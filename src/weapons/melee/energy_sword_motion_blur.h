#pragma once

#include <vector>

#include "core/utils/geometry.h"

namespace engine {
class MeshRenderer;
}

namespace game {

/// Draws the area that a blade has just swept, with the mesh renderer on its object.
class EnergySwordMotionBlur : public Component {
 public:
  float Life = 1;  // seconds
  /// How far the blade's middle moves between two nodes.
  float MinDistance = 0.1f;
  /// The ends of the blade.
  Ref<GameObject> A;
  Ref<GameObject> B;
  /// From the blade at 0 to the trail's end at 1.
  Gradient ColorOverMesh;

  void OnCreate() override;
  void OnEnable() override;
  void OnAfterFrame() override;

 private:
  struct Node {
    float Life = 0;
    LineSegment blade;  // in the world
  };

  void RebuildMesh(const LineSegment& blade);

  Ref<MeshRenderer> renderer;
  std::vector<Node> nodes;  // oldest first
};

}  // namespace game
