#pragma once

#include <string>

#include "bodies/liquids/blood_container.h"

namespace game {

/// Keeps filling the holder on its object.
class InfiniteLiquidSourceBehaviour : public Component {
 public:
  std::string LiquidID;

  void OnCreate() override;
  void OnFrame() override;

 private:
  Ref<BloodContainer> container;
};

/// A plain holder that a template can label. The label has no effect.
class InspectorLiquidContainer : public BloodContainer {
 public:
  std::string LiquidID;
};

}  // namespace game
