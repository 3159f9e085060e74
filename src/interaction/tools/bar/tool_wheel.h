#pragma once

#include <vector>

#include "interaction/tools/tool_library.h"

namespace engine {
class Text;
}

namespace game {

/// The button of one of the wheel's two tabs.
class ToolBarButtons final : public Component {
 public:
  Ref<Text> thisText;
  /// The label of the other tab's button.
  Ref<Text> textToChange;

  /// Raises it above the other, and dims the other's label.
  void ChangeChildOrder();
};

/// The panel that shows either the tools or the powers.
class ToolWheelBehaviour final : public Component {
 public:
  struct TabEntry {
    ToolTab Tab = ToolTab::Tools;
    /// Both are active only while the tab shows.
    Ref<GameObject> Object;
    Ref<GameObject> Highlight;
    Ref<ToolBarButtons> Button;
  };

  static inline Ref<ToolWheelBehaviour> Instance;

  ToolTab CurrentTab = ToolTab::Tools;
  std::vector<TabEntry> Tabs;

  void OnCreate() override { Instance = this; }
  void OnFirstFrame() override;
  void OnFrame() override;

  void SetTab(ToolTab tab);
  /// Hides or shows it. It stays active, and so keeps reading its keys.
  void Toggle();

 private:
  bool isOpen = true;
};

}  // namespace game
