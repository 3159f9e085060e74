#pragma once

#include <string>

#include "bodies/liquids/blood_container.h"

namespace engine {
class WorldText;
}

namespace game {

class PhysicalBehaviour;

/// A canister that shows what it holds, in litres, and floats the less the fuller it is.
class LiquidCanisterBehaviour : public BloodContainer {
 public:
  float Capacity = 70;
  /// From the fill to how much buoyancy it loses.
  Curve BuoyancyResponseCurve = Curve::Linear(0, 0, 1, 1);
  Ref<WorldText> Text;
  /// Times a second.
  float TextUpdateFrequency = 1;
  /// Seconds since the text was last written.
  float t = 0;
  Ref<PhysicalBehaviour> phys;

  Vec2 Limits() const override { return {0, Capacity}; }
  bool AllowsOverflow() const override { return false; }

  void OnFirstFrame() override;
  void OnFrame() override;
  void UpdateText();
  /// "{0}L / {1}L" and the rest, for these contents.
  static std::string FormatContents(const Entries& liquids, float total, float capacity);

 protected:
  void OnLiquidEnter(const Liquid& type) override;
  void OnLiquidExit(const Liquid& type) override;
};

}  // namespace game
