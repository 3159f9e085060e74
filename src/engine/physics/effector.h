#pragma once

#include "engine/physics/collider.h"

namespace engine {

enum class ForceFalloff { Constant, InverseLinear, InverseSquared };

/// Pushes each body that overlaps a trigger on its object away from the object's position.
class PointEffector final : public Component {
 public:
  float forceMagnitude = 10;  // negative pulls
  ForceFalloff falloff = ForceFalloff::Constant;
  LayerMask colliderMask = LayerMask::All();

  void OnPhysicsStep() override;
};

/// Makes the surface of the solid colliders on its object run like a belt.
class SurfaceEffector final : public Component {
 public:
  float speed = 1;  // clockwise, so that the top runs to the right; mirrored with the object
  LayerMask colliderMask = LayerMask::All();

  void OnPhysicsStep() override;
  void OnDisable() override;

 private:
  void RunSurface(float surfaceSpeed);
};

}  // namespace engine
