#pragma once

#include "interaction/connections/tools/connection_tool.h"

namespace game {

/// The base of the tools that need a body at both ends, which may be the same one, and make no joint.
class LinkDeviceTool : public ConnectionTool {
 protected:
  /// Each point is in the space of its body.
  virtual void OnLinkCreate(Vec2 localStart, Vec2 localEnd, PhysicalBehaviour& from,
                            PhysicalBehaviour& to) = 0;

 private:
  void Connect(const End& start, const End& end) final;
};

class PhaseLinkTool final : public LinkDeviceTool {
  void OnCreate() override;
  std::string_view AttachSounds() const override { return "Sounds/Attach/Link"; }
  void OnLinkCreate(Vec2 localStart, Vec2 localEnd, PhysicalBehaviour& from, PhysicalBehaviour& to) override;
};

/// Lays a mechanical belt from the first body round the second.
class SerpentineBeltTool final : public LinkDeviceTool {
  void OnCreate() override;
  std::string_view AttachSounds() const override { return "Sounds/Attach/Soft"; }
  void OnLinkCreate(Vec2 localStart, Vec2 localEnd, PhysicalBehaviour& from, PhysicalBehaviour& to) override;
};

}  // namespace game
