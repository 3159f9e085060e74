#pragma once

#include "bodies/liquids/liquid.h"

namespace game::Chemistry {

/// Restless in bulk: it flashes, jolts its holder and chills it.
class ExoticLiquid : public Liquid {
 public:
  static constexpr std::string_view ID = "EXOTIC LIQUID";

  ExoticLiquid() : Liquid(colors::kBlue, "Exotic liquid") {}
  void OnEnterContainer(BloodContainer& container) const override;
  void OnEnterLimb(LimbBehaviour& limb) const override;
  void OnUpdate(BloodContainer& container) const override;
};

/// Glows. It wakes a dead brain, slowly sickens a living one, and makes an android strong.
class Tritium : public Liquid {
 public:
  static constexpr std::string_view ID = "TRITIUM";

  Tritium() : Liquid({0.16f, 1.24f, 0.56f, 2}, "Tritium") {}
  void OnEnterContainer(BloodContainer& container) const override;
  void OnEnterLimb(LimbBehaviour& limb) const override;
  void OnUpdate(BloodContainer& container) const override;
  void OnExitContainer(BloodContainer& container) const override;
};

class InertLiquid : public Liquid {
 public:
  static constexpr std::string_view ID = "INERT LIQUID";

  InertLiquid() : Liquid({1, 1, 1, 0.1f}, "Inert liquid") {}
};

/// Excites a human, charges an android and disagrees with a sedge.
class EnergyBeverage : public Liquid {
 public:
  static constexpr std::string_view ID = "ENERGY BEVERAGE";

  EnergyBeverage() : Liquid({0.91f, 0.25f, 0, 0.5f}, "Energy beverage") {}
  void OnUpdate(BloodContainer& container) const override;
};

/// Dyes each limb that it reaches, to show how liquid spreads.
class DebugDiscolorationLiquid : public TemporaryBodyLiquid {
 public:
  static constexpr std::string_view ID = "DEBUG LIQUID 001";

  DebugDiscolorationLiquid() : TemporaryBodyLiquid(colors::kMagenta, "Debug discoloration liquid") {}
  void OnEnterLimb(LimbBehaviour& limb) const override;
};

}  // namespace game::Chemistry
