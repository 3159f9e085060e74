#pragma once

#include "interaction/connections/tools/wire_tool.h"

namespace game {

/// Its joints may end on the body that they start on, and then do nothing.
class SpringJointWireTool : public WireTool {
 public:
  void OnCreate() override { SetLook("Materials/SpringCable", kSpringWidth); }
  std::string_view AttachSounds() const override { return "Sounds/Attach/Spring"; }
  void OnToolChosen() override;
  void OnHold() override;

 protected:
  static constexpr float kSpringWidth = 0.2f;

  /// Whether the drag ends on its start body even where another lies in front of it.
  virtual bool ShouldPrioritiseInitialObject() const { return false; }
  /// Adds the wire: by default a spring that cannot be undone.
  virtual void OnJointCreate(Ref<SpringJoint> joint);

 private:
  bool CanEndOnStartBody() const final { return true; }
  Ref<engine::Rigidbody> GetEndObject() const final;
  void Connect(const End& start, const End& end) final;

  /// Of the last drag that began on a body.
  Ref<engine::Rigidbody> startBody;
};

class SpringWireTool final : public SpringJointWireTool {
  void OnJointCreate(Ref<SpringJoint> joint) override;
};

class StrongSpringWireTool final : public SpringJointWireTool {
  void OnCreate() override { SetLook("Materials/StrongSpringCable", kSpringWidth); }
  void OnJointCreate(Ref<SpringJoint> joint) override;
};

/// Winds a bandage round the body that the drag starts on.
class BandageWireTool final : public SpringJointWireTool {
 public:
  void OnCreate() override { SetLook("Materials/BandageWire", kBandageWidth); }
  std::string_view AttachSounds() const override { return "Sounds/Attach/Rope"; }
  void OnToolChosen() override;

 private:
  static constexpr float kBandageWidth = 0.07f;

  bool ShouldPrioritiseInitialObject() const override { return true; }
  void OnJointCreate(Ref<SpringJoint> joint) override;
};

}  // namespace game
