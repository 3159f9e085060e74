#pragma once

#include "core/prelude.h"

namespace engine {
class Rigidbody;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// A canopy that cancels its own weight, damps its motion and rights itself, so that what hangs from it
/// floats down.
class Parachute : public Component {
 public:
  /// The multiple of gravity that it adds to its weight: -1 cancels it.
  float force = -1;
  float gyroIntensity = 1;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;

 private:
  Ref<PhysicalBehaviour> body;
  Ref<Rigidbody> rigidbody;
};

/// A pack that opens its parachute on "Use", and lets it out one unit further at each later one.
class ParachuteBackpack : public Component {
 public:
  /// Inactive until it opens.
  Ref<GameObject> parachute;
  /// Raised when the canopy is thrown out: for the rush of cloth to be heard.
  Event<> OnOpen;

  void Use(const ActivationPropagation& signal);
};

}  // namespace game
