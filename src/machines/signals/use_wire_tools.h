/*
 * Declares a family of wire tools that differ in channel, in material and in whether the wire can
 * break. The base class does the laying, and the variants override small getters that it calls
 * when a joint is made. A colour variant overrides only the channel, and its glow follows from
 * that.
 */
#pragma once

#include "interaction/connections/tools/distance_wire_tools.h"
#include "machines/signals/activation_propagation.h"

namespace game {

/// Lays green activation wires. Both ends must be bodies.
class UseWireTool : public DistanceWireTool {
 public:
  void OnCreate() override;
  void OnToolChosen() override;
  std::string_view AttachSounds() const override { return "Sounds/Attach/Plug"; }

 protected:
  virtual uint16_t GetWireChannel() const { return ActivationPropagation::Green; }
  /// Of the glow: by default that of the channel.
  virtual Color GetWireColor() const;
  // Infinity means that the joint does not break under load.
  virtual float GetBreakForce(const Joint&) const { return kInfinity; }

 private:
  // Final, so that variants can differ only through the getters above and the wire's setup stays
  // the same for them.
  void OnJointCreate(Ref<DistanceJoint> joint) final;
};

class RedUseWireTool final : public UseWireTool {
  uint16_t GetWireChannel() const override { return ActivationPropagation::Red; }
};

class BlueUseWireTool final : public UseWireTool {
  uint16_t GetWireChannel() const override { return ActivationPropagation::Blue; }
};

class DestructibleUseWireTool : public UseWireTool {
  void OnCreate() override;
  float GetBreakForce(const Joint& joint) const override;
};

class DestructibleRedUseWireTool final : public DestructibleUseWireTool {
  uint16_t GetWireChannel() const override { return ActivationPropagation::Red; }
};

class DestructibleBlueUseWireTool final : public DestructibleUseWireTool {
  uint16_t GetWireChannel() const override { return ActivationPropagation::Blue; }
};

}  // namespace game
