#pragma once

// Helpers for templates that tie a body's temperature to another body or to a fixed value.

#include "core/prelude.h"

namespace game {

class PhysicalBehaviour;

/// Pulls the temperatures of its own body and `Other` together, each step, when both take part in heat.
class TemperatureTransferBehaviour : public Component {
 public:
  Ref<PhysicalBehaviour> Other;
  /// The share of the difference that each closes in a physics step.
  float GuideSpeed = 0.001f;

  void OnCreate() override;
  void OnPhysicsStep() override;

 private:
  Ref<PhysicalBehaviour> phys;
};

/// Holds its body near `TargetTemperature` while enabled, whether or not the body takes part in heat.
class GuideTemperatureBehaviour : public Component {
 public:
  float TargetTemperature = 0;  // degrees Celsius
  /// The share of the difference that it closes in a physics step.
  float GuideSpeed = 0.001f;

  void OnCreate() override;
  void OnPhysicsStep() override;

 private:
  Ref<PhysicalBehaviour> phys;
};

}  // namespace game
