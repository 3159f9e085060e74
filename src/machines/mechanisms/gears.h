#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class Collider;
}

namespace game {

class PhysicalBehaviour;

/// Left over from gears that meshed by their teeth, which nothing does any longer. It only keeps a register.
class GearBehaviour : public Component {
 public:
  int ToothCount = 64;
  Ref<PhysicalBehaviour> Phys;
  LayerMask GearLayer;

  void OnCreate() override;
  void OnDestroy() override;
  void OnTriggerEnter(Ref<engine::Collider> other);

 private:
  Event<> onDestroy;
};

/// Keeps the register of live gears, and does nothing with them.
class GearManagerBehaviour : public Component {
 public:
  static constexpr int iterationsPerSecond = 256;

  /// The live gears of the scene.
  static std::vector<Ref<GearBehaviour>>& Gears();

  void OnCreate() override { Gears().clear(); }
};

}  // namespace game
