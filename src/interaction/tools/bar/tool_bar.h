#pragma once

#include <vector>

#include "interaction/tools/tool_library.h"

namespace engine {
class Image;
class RectTransform;
struct Member;
}  // namespace engine

namespace game {

class HasTooltipBehaviour;
class TooltipDisplayBehaviour;

/// One button of the tool bar.
class ToolTile final : public Component {
 public:
  Ref<Image> Face;
  Ref<Image> Icon;
  Ref<HasTooltipBehaviour> Tooltip;

  /// The entry that it chooses. That of a group has no type.
  ToolLibrary::Tool Entry;
  /// Holds the buttons behind it; none if there are none.
  Ref<GameObject> Row;

  void Click();
  void RefreshTooltip();
};

/// Fills the two panels with a button for each entry of the tool library. Entries that have a parent sit in
/// a row that pops out of the parent's button.
class ToolBarGenerator final : public Component {
 public:
  Ref<GameObject> ToolContainer;
  Ref<GameObject> PowerContainer;
  Asset<Prefab> TilePrefab;
  Asset<Prefab> RowPrefab;
  /// None stands for the scene's floating box.
  Ref<TooltipDisplayBehaviour> tooltipDisplay;

  void OnFirstFrame() override;

  void GenerateButtons();
  /// Closes the row that pops out of a button, if one is open.
  void CloseRows() const;
  /// On a screen held upright, a row that would reach over a panel at the left wraps into more lines
  /// beside it while that is out.
  static void StayBeside(Ref<engine::RectTransform> panel) { besidePanel = panel; }
  /// Lays an opening row out in one line, or in as few as fit beside the panel at the left.
  static void FitRow(GameObject& row);

 private:
  Ref<ToolTile> AddTile(const ToolLibrary::Tool& entry, ToolTab tab, Ref<GameObject> container,
                        int depth = 0);
  void AddGroup(const ToolLibrary::Tool& firstMember);
  Ref<GameObject> AddRow(Ref<GameObject> button) const;
  void MarkChosenTool() const;
  void OnSettingChanged(const Member& setting) const;

  static inline Ref<engine::RectTransform> besidePanel;
};

}  // namespace game
