#pragma once

#include <limits>

#include "core/prelude.h"
#include "engine/scene/layer.h"

namespace engine {
class AudioSource;
class BoxCollider;
class LineRenderer;
}  // namespace engine

namespace game {

class ActivationPropagation;

/// Casts a beam along its up direction to the first obstacle, and makes the beam a thin solid wall.
class ObstructionEmitterBehaviour : public Component {
 public:
  /// The radius of the cast, and how far short of the obstacle the wall ends, in units.
  static constexpr float kCastRadius = 0.05f;
  static constexpr float kWallGap = 0.1f;
  /// Smaller changes of the distance leave the wall and the line as they are.
  static constexpr float kDistanceTolerance = 0.01f;

  bool Activated = false;
  float MaximumDistance = 10;
  /// From the emitter's origin along its up direction, in the object's own space.
  Ref<engine::LineRenderer> LineRenderer;
  /// The wall: a thin box from the emitter's origin, since two edges never collide.
  Ref<BoxCollider> EdgeCollider;
  /// The hum.
  Ref<engine::AudioSource> AudioSource;
  LayerMask HitLayers;

  void OnFirstFrame() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPhysicsStep() override;
  void Use(const ActivationPropagation& signal);

  void UpdateActivation();
  /// Finds the first obstacle and fits the wall to it.
  void CalculateShape();
  void SetNewDistance(float distance);
  /// Where the wall ends, along the up direction.
  float WallLength() const;

 private:
  void KeepMassInBase();

  /// The wall's two ends, in the object's space; the first stays at the origin.
  Vec2 vertices[2] = {{0, 0}, {0, 0}};
  float lastDist = std::numeric_limits<float>::max();
};

}  // namespace game
