#pragma once

#include <vector>

#include "interaction/tools/tool_library.h"

namespace engine {
class Image;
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

 private:
  Ref<ToolTile> AddTile(const ToolLibrary::Tool& entry, ToolTab tab, Ref<GameObject> container,
                        int depth = 0);
  void AddGroup(const ToolLibrary::Tool& firstMember);
  Ref<GameObject> AddRow(Ref<GameObject> button) const;
  void MarkChosenTool() const;
  void OnSettingChanged(const Member& setting) const;
};

}  // namespace game
