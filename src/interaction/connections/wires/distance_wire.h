#pragma once

#include "interaction/connections/wires/wire.h"

namespace game {

/// The family of wires that keep a distance, or keep within one and sag while they are slack.
class DistanceJointWireBehaviour : public WireBehaviour {
 public:
  Ref<DistanceJoint> typedJoint;
  float currentDistance = 0;
  bool currentMaxDistanceOnly = false;

 protected:
  void SetUpJoint() override;
  int GetVertexCount() const override;
  void ShapeLine(std::span<Vec2> vertices) override;
  /// Hangs the vertices, of which there are at least two, between `a` and `b`.
  virtual void CalculateParabola(Vec2 a, Vec2 b, std::span<Vec2> vertices) const;
};

}  // namespace game
