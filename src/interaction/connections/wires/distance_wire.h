#pragma once

#include <vector>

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

 private:
  /// Raises the hanging vertices that would pass through the floor or another body onto it.
  void LieOnWhatIsBelow(Vec2 a, Vec2 b, std::span<Vec2> vertices);

  /// How far each vertex is raised, as last looked for, and the ends and length it was looked for with.
  std::vector<float> lifts;
  Vec2 liftedFrom, liftedTo;
  float liftedDistance = 0;
  int framesUntilLook = 0;
};

}  // namespace game
