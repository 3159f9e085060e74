/*
 * Declares the tools that weld things together: the base decides where the weld sits, and each
 * concrete tool adds only its look, its sound and its wire.
 */
#pragma once

#include "interaction/connections/tools/wire_tool.h"

namespace game {

class FixedWireTool : public WireTool {
 protected:
  /// Adds the wire, whose line ends at that point of the world.
  virtual void OnJointCreate(Ref<FixedJoint> joint, Vec2 lineEnd) = 0;

 private:
  // Final, so that each tool derived from this one gets its anchors on one point and its wire
  // counted.
  void Connect(const End& start, const End& end) final;
};

class FixedCableTool final : public FixedWireTool {
  void OnCreate() override { SetLook("Materials/FixedCable", 0.06f); }
  void OnJointCreate(Ref<FixedJoint> joint, Vec2 lineEnd) override;
};

class SteelBindingTool final : public FixedWireTool {
  void OnCreate() override { SetLook("Materials/SteelBinding", 0.1f); }
  void OnJointCreate(Ref<FixedJoint> joint, Vec2 lineEnd) override;
};

class WoodenBindingTool final : public FixedWireTool {
  void OnCreate() override { SetLook("Materials/WoodenBinding", 0.1f); }
  std::string_view AttachSounds() const override { return "Sounds/Attach/Wood"; }
  void OnJointCreate(Ref<FixedJoint> joint, Vec2 lineEnd) override;
};

}  // namespace game
