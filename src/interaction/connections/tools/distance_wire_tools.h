/*
 * Declares the tools for ropes, cables, struts and electric wires, which all rest on a distance
 * joint. The base seals the making of the joint, and the tools vary the look, the sound and what
 * is done to the joint afterwards.
 */
#pragma once

#include "interaction/connections/tools/wire_tool.h"

namespace game {

class DistanceWireTool : public WireTool {
 protected:
  /// Adds the wire. The joint comes unbreakable, and lets its ends come closer.
  virtual void OnJointCreate(Ref<DistanceJoint> joint) = 0;

 private:
  // Final, so that a tool can rely on getting a joint that exists; if none can be made,
  // OnJointCreate is not called.
  void Connect(const End& start, const End& end) final;
};

class RopeTool final : public DistanceWireTool {
  void OnCreate() override { SetLook("Materials/Rope"); }
  std::string_view AttachSounds() const override { return "Sounds/Attach/Rope"; }
  void OnJointCreate(Ref<DistanceJoint> joint) override;
};

class CableWireTool final : public DistanceWireTool {
  void OnCreate() override { SetLook("Materials/Cable"); }
  void OnJointCreate(Ref<DistanceJoint> joint) override;
};

// Keeps its ends at a fixed distance, where a rope or cable would go slack.
class RigidWireTool final : public DistanceWireTool {
  void OnCreate() override { SetLook("Materials/RigidWire", 0.08f); }
  void OnJointCreate(Ref<DistanceJoint> joint) override;
};

// Holds its length like the rigid wire, but breaks under enough force.
class WoodStrutTool final : public DistanceWireTool {
  void OnCreate() override { SetLook("Materials/WoodStrut", 0.08f); }
  std::string_view AttachSounds() const override { return "Sounds/Attach/Wood"; }
  void OnToolChosen() override;
  void OnJointCreate(Ref<DistanceJoint> joint) override;
};

class EnergyWireTool final : public DistanceWireTool {
  void OnCreate() override;
  std::string_view AttachSounds() const override { return "Sounds/Attach/Plug"; }
  void OnJointCreate(Ref<DistanceJoint> joint) override;
};

class CopperWireTool final : public DistanceWireTool {
  void OnCreate() override { SetLook("Materials/CopperWire"); }
  std::string_view AttachSounds() const override { return "Sounds/Attach/Plug"; }
  void OnJointCreate(Ref<DistanceJoint> joint) override;
};

}  // namespace game
