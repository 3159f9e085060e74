#pragma once

// A rigid rod that carries heat between the bodies at its ends, and glows as it warms.

#include "interaction/connections/tools/distance_wire_tools.h"
#include "interaction/connections/wires/distance_wire.h"

namespace game {

class HeatPipeBehaviour : public DistanceJointWireBehaviour {
 public:
  void OnBeforeDraw() override;

  /// How fast heat flows through it, before the materials at its ends have their say.
  virtual float GetHeatTransferFactor() const { return 0.2f; }
  /// What it shows, in degrees Celsius.
  float CableTemperature() const { return fakeCableTemperature; }

 protected:
  int GetVertexCount() const override { return 1; }
  void Tick() override;

 private:
  float fakeCableTemperature = 0;
};

class HeatPipeTool final : public DistanceWireTool {
  void OnCreate() override;
  void OnJointCreate(Ref<DistanceJoint> joint) override;
};

}  // namespace game
