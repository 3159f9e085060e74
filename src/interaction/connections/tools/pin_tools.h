#pragma once

#include "interaction/tools/tool_behaviour.h"

namespace game {

class PinBehaviour;

/// A press pins the first two bodies under the pointer together, or a lone one to the world.
class PinTool : public ToolBehaviour {
 public:
  void OnSelect() override;

 protected:
  virtual float GetBreakingThreshold() const { return kInfinity; }
  virtual std::string_view AttachSounds() const { return "Sounds/Attach/Metal"; }
  virtual void OnPinCreation(PinBehaviour&) {}

 private:
  void CreatePin(Vec2 localAnchor, PhysicalBehaviour& body, Ref<PhysicalBehaviour> other);
};

class WoodPinTool final : public PinTool {
  float GetBreakingThreshold() const override { return 6000; }
  std::string_view AttachSounds() const override { return "Sounds/Attach/Wood"; }
  void OnPinCreation(PinBehaviour& pin) override;
};

}  // namespace game
