#pragma once

#include "interaction/connections/tools/wire_tool.h"

namespace game {

/// It does not snap, and also ends on bodies that cannot be selected.
class SliderTool : public WireTool {
 public:
  void OnCreate() override { SetLook("Materials/SlidePiston", 0.1f); }
  void OnToolChosen() override;

 protected:
  virtual void OnJointCreate(Ref<SliderJoint> joint);

 private:
  Vec2 GetEndPoint() const final;
  Ref<engine::Rigidbody> GetEndObject() const final;
  void Connect(const End& start, const End& end) final;
};

}  // namespace game
