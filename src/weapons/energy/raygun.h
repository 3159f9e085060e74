#pragma once

#include <array>

#include "core/prelude.h"
#include "weapons/firearms/barrel.h"

namespace engine {
class AudioSource;
class LineRenderer;
}  // namespace engine

namespace game {

class ActivationPropagation;

/// Locks on to the first thing in front of it, bends its beam on to it and after a second of exposure
/// chars and shatters the whole of it, then switches itself off. An old design, kept for its fans.
class RaygunBehaviour : public Component {
 public:
  /// Segments of the beam.
  static constexpr int VertexCount = 16;

  /// Both in its own space.
  Vec2 barrelPosition;
  Vec2 barrelDirection{1, 0};
  LayerMask layersTohit;
  Ref<engine::LineRenderer> beam;
  /// How soon, along its length, the beam bends from the barrel's line on to the target.
  Curve beamCurve;
  Ref<engine::AudioSource> audioSource;
  std::array<Vec2, VertexCount + 1> vertices{};
  Ref<GameObject> targetRoot;
  Vec2 targetPosition;
  /// Seconds that the current target has been exposed.
  float t = 0;
  bool activated = false;

  Vec2 BarrelPosition() const { return object->TransformPoint(barrelPosition); }
  /// Mirrored with the gun.
  Vec2 BarrelDirection() const { return MirroredBarrelDirection(*object, barrelDirection); }

  void Use(const ActivationPropagation& signal);

  void OnFirstFrame() override;
  void OnPhysicsStep() override;

 private:
  void Search();
  void ComputeBeam();
  void Burn();
  void SwitchOff();
  /// False when nothing under the target holds a body any longer.
  bool AimAtTarget();
};

}  // namespace game
