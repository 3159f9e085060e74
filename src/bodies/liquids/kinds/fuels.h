#pragma once

#include "bodies/liquids/liquid.h"

namespace game {

/// Makes its holder an explosive, and poisons flesh in a large dose.
class Nitroglycerine : public Liquid {
 public:
  static constexpr std::string_view ID = "NITRO";
  /// Tells the explosive that it adds from any other on the object.
  static constexpr std::string_view ExplosiveBehaviourTag = "nitro";

  Nitroglycerine() : Liquid({0.9607843f, 0.59607846f, 0.25882354f}, "Nitroglycerine") {}
  void OnEnterContainer(BloodContainer& container) const override;
  void OnEnterLimb(LimbBehaviour& limb) const override;
  void OnUpdate(BloodContainer& container) const override;
  void OnExitContainer(BloodContainer& container) const override;
};

/// Pales the skin, stops the heart and poisons like nitroglycerine. Only a mod can register it.
class Gasoline : public Liquid {
 public:
  static constexpr std::string_view ID = "GASOLINE";

  Gasoline() : Liquid({0.3019608f, 0.043137256f, 0}, "Gasoline") {}
  void OnEnterLimb(LimbBehaviour& limb) const override;
  void OnUpdate(BloodContainer& container) const override;
};

}  // namespace game
