#pragma once

#include <string>

#include "interaction/tools/tool_controller.h"

namespace engine {
class Image;
}

namespace game {

/// A fixed button for one tool.
class ToolButtonBehaviour final : public Component {
 public:
  std::string BehaviourName = "DragTool";

  void SetTool() { ToolControllerBehaviour::main->SetToolByTypeName(BehaviourName); }
};

/// Shows the icon of the current tool.
class ToolStatusView final : public Component {
 public:
  Ref<engine::Image> Image;

  void OnFirstFrame() override;

 private:
  void Refresh();
};

/// Gives the button of a group the icon of the member that was chosen last. Its object is named as the group.
class FirstToolButton final : public Component {
 public:
  /// The member for which the group was made.
  ToolLibrary::Tool tool;
  Ref<Image> Icon;

  void OnFirstFrame() override;

 private:
  void OnToolChanged(const ToolChangeEventArgs& change);
};

}  // namespace game
