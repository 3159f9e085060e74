#pragma once

#include <vector>

#include "interaction/connections/hover.h"

namespace game {

class PhysicalBehaviour;

/// A belt round two bodies: it makes the second turn as the first does, scaled by the ratio of their
/// circumferences, and draws itself round the outlines of both.
class SerpentineBeltBehaviour final : public Hover {
 public:
  /// The belt tool's look, which every belt takes.
  static constexpr float kWidth = 0.03f;
  static constexpr Color kColour{0.009f, 0.007f, 0.007f, 1};
  /// Of the angular velocities, each step.
  static constexpr float kRetention = 0.9999f;

  Ref<PhysicalBehaviour> Self;
  Ref<PhysicalBehaviour> Other;
  Ref<engine::LineRenderer> LineRenderer;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnDestroy() override;

  /// How fast `Other` turns for each turn of `Self`.
  float GearRatio() const { return gearRatio; }

  void ReallocatePointArray();
  void RecalculateGearRatio();
  void RecalculatePointArray();
  void UpdateBelt();

 private:
  Bounds GetVisualBounds() const override;
  bool IsMouseInsideCollider() const override;
  void OnMouseOverlapEvent(bool overlap) override;

  // Kept from frame to frame, since the hull is drawn anew in each.
  std::vector<Vec2> worldPointArray;
  std::vector<Vec2> vertices;
  std::vector<Vec2> linePositionBuffer;
  Ref<GameObject> lineRendererGm;
  float gearRatio = 1;
  float lastScale = -1;
};

}  // namespace game
