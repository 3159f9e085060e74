#pragma once

#include "bodies/liquids/liquid.h"

namespace game {

/// Painfully strips the flesh from the bones, and is slow to wear off.
class OsteomorphosisAgent : public TemporaryBodyLiquid {
 public:
  static constexpr std::string_view ID = "OSTEOMORPHOSIS AGENT";

  OsteomorphosisAgent() : TemporaryBodyLiquid({1, 0.84f, 0.56f}, "Osteomorphosis agent") {}
  float RemovalChancePerSecond() const override { return 0.08f; }
  void OnEnterLimb(LimbBehaviour& limb) const override;
};

/// Restores a limb every second, and leaves it proof against most harm for good. Androids blow up.
class ImmortalitySerum : public Liquid {
 public:
  static constexpr std::string_view ID = "IMMORTALITY SERUM";

  ImmortalitySerum() : Liquid({0.87f, 1, 0}, "Immortality serum") {}
  void OnEnterLimb(LimbBehaviour& limb) const override;
  void OnUpdate(BloodContainer& container) const override;
};

}  // namespace game
