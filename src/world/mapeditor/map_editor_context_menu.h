#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class Button;
}

namespace game {

class MapEditorObjectBehaviour;
class MapEditorSelectable;

/// The map editor's menu for the selection. Only deleting does anything; the layout has no clipboard.
class MapEditorContextMenuBehaviour : public Component {
 public:
  Ref<Button> DeleteButton;
  Ref<Button> CopyButton;
  Ref<Button> PasteButton;
  Ref<Button> PropertiesButton;
  std::vector<Ref<MapEditorSelectable>> selectablesWhenShown;
  std::vector<Ref<MapEditorObjectBehaviour>> selectedObjects;

  /// At a point of the screen, in pixels, kept on the screen.
  void Show(Vec2 point);
  void Hide();
  bool IsShown() const { return object->IsActiveSelf(); }
  /// Whether the interface's focus lies inside the menu.
  bool HasFocus() const;
  void DeleteAction();

  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
