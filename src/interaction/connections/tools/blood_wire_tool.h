#pragma once

#include "interaction/connections/tools/distance_wire_tools.h"

namespace game {

/// Lays liquid conduits. Both ends have to be on things: a conduit to the world would carry nothing.
class BloodWireTool final : public DistanceWireTool {
  void OnCreate() override;
  std::string_view AttachSounds() const override { return "Sounds/Attach/Soft"; }
  void OnToolChosen() override;
  void OnJointCreate(Ref<DistanceJoint> joint) override;
};

}  // namespace game
