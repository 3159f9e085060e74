#pragma once

#include "core/prelude.h"

namespace engine {
class LineRenderer;
class Material;
}  // namespace engine

namespace game {

/// A free arc that lashes out in a random direction, sets off a blast where it lands, and rests a moment
/// before it strikes again.
class EnergyVesselLightningBehaviour : public Component {
 public:
  static constexpr int kMostSegments = 64;

  Asset<Prefab> Spark;
  Asset<Material> LightningMaterial;
  Ref<engine::LineRenderer> lineRenderer;
  float seed = 0;
  /// Seconds that the current arc lives.
  float life = 0;
  /// The sideways swing along the arc, over its length 0..1.
  Curve curve;
  float t = 0;
  Vec2 targetDirection;
  bool hasExploded = false;

  void OnCreate() override;
  void OnFrame() override;

 private:
  Routine Rearm();
  void Draw(Vec2 end);

  float baseWidth = 0;
};

}  // namespace game
