/*
 * Builds the bar from the tool library: a tile for each entry without a parent, and inside it a
 * row with the tiles of its children, and so on down. GenerateButtons discards the tiles and makes
 * them anew when the collection changes, so a reference to a tile does not outlast that. Clicking
 * a tile chooses its tool by type name and toggles its row, which FitRow lays out on opening. Much
 * of the state lives in the object tree: names, parents and active flags tell which tile is a
 * group, which row is open and which buttons get the border.
 */
#include "interaction/tools/bar/tool_bar.h"

#include "engine/reflect/describe.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/grid_layout.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "frontend/localization/localization.h"
#include "frontend/mobile/device_type.h"
#include "frontend/settings/preferences.h"
#include "interaction/dialogs/tooltip.h"
#include "interaction/dialogs/ui_sound.h"
#include "interaction/tools/bar/tool_views.h"
#include "interaction/widgets/room_beside.h"
#include "world/environment/environment_settings_controller.h"

namespace game {
namespace {

constexpr float kChosenBorder = 2.5f;
constexpr float kTabletTileWidth = 65;
constexpr Insets kTabletRowPadding{20, 10, 20, 10};
/// Stops mods whose entries are each other's parents.
constexpr int kDeepestRow = 4;
/// Canvas units kept between a row and a panel it stands beside.
constexpr float kBesideGap = 12;

bool IsTablet() { return DeviceTypeChecker::GetDeviceType() == ENUM_Device_Type::Tablet; }

void RemoveChildren(Ref<GameObject> container) {
  for (Ref<GameObject> child : container->Children()) {
    // They last until the end of the frame, and must not be found by name meanwhile.
    child->SetActive(false);
    child->SetParent(nullptr);
    Destroy(child);
  }
}

bool HasChildNamed(Ref<GameObject> container, std::string_view name) {
  for (const GameObject* child : container->ChildSpan())
    if (child->Name() == name) return true;
  return false;
}

}  // namespace

COMPONENT(ToolTile) {
  type.Authored(FIELDS(Face, Icon, Tooltip));
  type.Runtime(FIELDS(Entry, Row));
  type.Operations(METHODS(Click));
}

COMPONENT(ToolBarGenerator) {
  type.Authored(FIELDS(ToolContainer, PowerContainer, TilePrefab, RowPrefab, tooltipDisplay));
}

void ToolTile::Click() {
  // A group has no type, so a click on it only works its row.
  if (!Entry.Type.empty()) ToolControllerBehaviour::main->SetToolByTypeName(Entry.Type);

  // The rows of neighbours would overlap, so only one is ever open.
  const Ref<GameObject> container = object->Parent();
  // With the row of A open, a click on B closes it and opens B's, and a second click on B closes
  // that. The search also reaches into open rows, so nested ones close too.
  for (Ref<ToolTile> tile : container->GetComponentsInChildren<ToolTile>())
    if (tile->Row) tile->Row->SetActive(tile == this && !Row->IsActiveSelf());
  if (Row && Row->IsActiveSelf()) ToolBarGenerator::FitRow(*Row);

  // A container that lies under another tile is a row. Picking a tile without a row of its own
  // closes it, but a tile with one must leave it open, because its own row hangs inside.
  const bool isInRow = static_cast<bool>(container->GetComponentInParent<ToolTile>());
  if (isInRow && !Row) container->SetActive(false);

  // The environment panel opens where the rows pop out: whichever opens last closes the other.
  const Ref<EnvironmentSettingsController> panel = EnvironmentSettingsController::Main;
  if (panel && Row && Row->IsActiveSelf()) panel->Hide();
}

void ToolTile::RefreshTooltip() {
  if (Entry.Type.empty()) return;
  // An entry named "Drag" is looked up as "Drag desc"; if that yields an empty text, the entry's
  // own description is used.
  const std::string& description = LocalizationSystem::GetLocalizedValue(Entry.Name + " desc");
  Tooltip->Text = fmt::format("<b>{}</b>\n{}", Translated(Entry.Name),
                              description.empty() ? Entry.Description : description);
}

void ToolBarGenerator::OnFirstFrame() {
  GenerateButtons();
  ToolLibrary::OnCollectionChange().Add(this, &ToolBarGenerator::GenerateButtons);
  ToolControllerBehaviour::main->ToolChanged.Add(this, [this] { MarkChosenTool(); });
  // The counterpart of Click, which hides the panel when a row opens.
  if (const Ref<EnvironmentSettingsController> panel = EnvironmentSettingsController::Main)
    panel->Shown.Add(this, [this] { CloseRows(); });
  UserPreferenceManager::OnSettingsChangedEvent().Add(
      this, [this](const Member& setting) { OnSettingChanged(setting); });
}

void ToolBarGenerator::GenerateButtons() {
  RemoveChildren(ToolContainer);
  RemoveChildren(PowerContainer);
  for (const ToolLibrary::Tool& tool : ToolLibrary::Instance->Tools) {
    // A child whose parent already has a tile needs nothing here, as AddTile put it in the
    // parent's row. A parent entry therefore has to come before its children in the list, or a
    // group is made in its name.
    if (tool.Parent.empty())
      AddTile(tool, ToolTab::Tools, ToolContainer);
    else if (!HasChildNamed(ToolContainer, tool.Parent))
      AddGroup(tool);
  }
  for (const ToolLibrary::Tool& power : ToolLibrary::Instance->Powers)
    if (power.Parent.empty()) AddTile(power, ToolTab::Powers, PowerContainer);

  // The tiles are new, so the border has to be set again.
  MarkChosenTool();
  UISoundBehaviour::Refresh();
}

void ToolBarGenerator::CloseRows() const {
  // Inactive tiles are searched too, so that a row left open under a hidden parent also closes.
  for (Ref<ToolTile> tile : object->GetComponentsInChildren<ToolTile>(Search::IncludeInactive))
    if (tile->Row) tile->Row->SetActive(false);
}

void ToolBarGenerator::FitRow(GameObject& row) {
  const Ref<GridLayout> grid = row.GetComponent<GridLayout>();
  if (!grid) return;
  int tiles = 0;
  for (const GameObject* child : row.ChildSpan()) tiles += child->IsActiveSelf() ? 1 : 0;
  // One line is the default, and it stays if the button has no width or RoomBeside returns
  // nothing. At least one column is kept for an empty row.
  int columns = Max(tiles, 1);

  const RectTransform& rect = RectTransform::Of(row);
  const RectTransform* button = rect.ParentRect();
  if (button && button->Width() > 0) {
    // The row pops out to the left of its button, whose left edge holds the row's right one.
    const Bounds shown = button->ScreenBounds();
    // A button 65 units wide that covers 130 pixels gives 2 pixels per unit; an offset of -10
    // units then puts the row's right edge 20 pixels left of the button.
    const float pixelsPerUnit = shown.Size().x / button->Width();
    const float right = shown.min.x + rect.Offset().x * pixelsPerUnit;
    if (const std::optional<float> room = RoomBeside(right, pixelsPerUnit, besidePanel.Get(), kBesideGap)) {
      const float pitch = grid->CellSize().x + grid->Spacing().x;
      // There is one gap fewer than there are tiles, so one spacing is added back before dividing.
      // With a room of 300, padding 20, cells of 60 and spacing 10, 290 / 70 gives 4 tiles, which
      // take up 290.
      const int fitting = FloorToInt((*room - grid->Padding().Total().x + grid->Spacing().x) / pitch);
      // As few lines as fit, evened out, and the row no wider than its longest line.
      const int perLine = Max(fitting, 1);
      // Both divisions round up. Nine tiles at four to a line need 3 lines, and 3 columns then
      // fill them evenly instead of leaving 4, 4 and 1.
      const int lines = Max((tiles + perLine - 1) / perLine, 1);
      columns = Max((tiles + lines - 1) / lines, 1);
    }
  }
  grid->SetColumns(columns);
}

Ref<ToolTile> ToolBarGenerator::AddTile(const ToolLibrary::Tool& entry, ToolTab tab,
                                        Ref<GameObject> container, int depth) {
  const Ref<GameObject> button = Instantiate(TilePrefab, container);
  // HasChildNamed and FirstToolButton compare this name with an entry's parent, so it must stay
  // the untranslated one.
  button->SetName(entry.Name);
  if (IsTablet()) button->GetComponent<LayoutElement>()->SetMinSize({kTabletTileWidth, 0});

  const Ref<ToolTile> tile = button->GetComponent<ToolTile>();
  tile->Entry = entry;
  tile->Icon->sprite = entry.Icon;
  tile->Tooltip->tooltipDisplayBehaviour = tooltipDisplay;
  tile->RefreshTooltip();

  for (const ToolLibrary::Tool* child : ToolLibrary::Instance->ChildrenOf(entry.Name, tab)) {
    // Skips an entry that names itself as its parent. Depth is 0 in the bar itself, so at most
    // four rows nest.
    if (*child == entry || depth == kDeepestRow) continue;
    // Made only for the first child, so a tile without children has no row, which Click relies on.
    if (!tile->Row) tile->Row = AddRow(button);
    AddTile(*child, tab, tile->Row, depth + 1);
  }
  return tile;
}

void ToolBarGenerator::AddGroup(const ToolLibrary::Tool& firstMember) {
  ToolLibrary::Tool group;
  group.Name = firstMember.Parent;
  group.Icon = firstMember.Icon;
  // The group carries just a name and an icon; AddTile finds the members by that name and fills
  // the row.
  const Ref<ToolTile> tile = AddTile(group, ToolTab::Tools, ToolContainer);

  const Ref<FirstToolButton> follower = tile->object->AddComponent<FirstToolButton>();
  follower->tool = firstMember;
  follower->Icon = tile->Icon;
}

Ref<GameObject> ToolBarGenerator::AddRow(Ref<GameObject> button) const {
  const Ref<GameObject> row = Instantiate(RowPrefab, button);
  if (IsTablet()) {
    row->GetComponent<Layout>()->SetPadding(kTabletRowPadding);
    if (const Ref<GridLayout> grid = row->GetComponent<GridLayout>())
      grid->SetCellSize({kTabletTileWidth, grid->CellSize().y});
  }
  return row;
}

/// Outlines the current tool's button, and those that it sits behind.
void ToolBarGenerator::MarkChosenTool() const {
  const Ref<ToolBehaviour> current = ToolControllerBehaviour::main->CurrentTool;
  if (!current) return;
  const Found<ToolTile> tiles = object->GetComponentsInChildren<ToolTile>(Search::IncludeInactive);
  Ref<GameObject> chosen;
  for (Ref<ToolTile> tile : tiles)
    if (tile->Entry.Type == current->GetType().name) chosen = tile->object;
  // A tool inside a row marks its own tile and the tiles above it. The rest are set to 0, which
  // clears the previous mark.
  for (Ref<ToolTile> tile : tiles)
    tile->Face->border = chosen && chosen->IsWithin(tile->object) ? kChosenBorder : 0;
}

void ToolBarGenerator::OnSettingChanged(const Member& setting) const {
  if (setting.name != "Language") return;
  for (Ref<ToolTile> tile : ToolContainer->GetComponentsInChildren<ToolTile>(Search::IncludeInactive))
    tile->RefreshTooltip();
}

}  // namespace game
