/*
 * Works the tool bar through clicks, taps, number keys and direct calls, then compares the current
 * tool, the tiles and the notices. The library supplies the entries, the controller holds the
 * choice, and the tiles show both. Tests that change the library's lists either broadcast the
 * change, so that the tiles are rebuilt, or use paths that read the lists directly. Tiles are
 * looked up again by name after a rebuild.
 */
#include "interaction/tools/bar/tool_bar.h"
#include "engine/platform/window.h"
#include "engine/ui/image.h"
#include "engine/ui/interface.h"
#include "engine/ui/text.h"
#include "frontend/localization/localization.h"
#include "frontend/settings/preference_extensions.h"
#include "frontend/settings/preferences.h"
#include "interaction/dialogs/tooltip.h"
#include "interaction/tools/tools_test.h"
#include "world/environment/environment_settings_controller.h"

namespace game {
namespace {

using testing::ElementsAre;
using ToolBarTest = ToolsTest;

// Searches inactive objects too, so tiles in a closed row or on the hidden tab are found. The
// first match wins, and a name without a tile gives null, which the callers do not expect.
Ref<ToolTile> TileNamed(std::string_view name) {
  for (Ref<ToolTile> tile : FindComponents<ToolTile>(Search::IncludeInactive))
    if (tile->object->Name() == name) return tile;
  return nullptr;
}

TEST_F(ToolBarTest, EveryEntryCanBeChosenAndIsDescribed) {
  for (const ToolTab tab : {ToolTab::Tools, ToolTab::Powers}) {
    for (const ToolLibrary::Tool& entry : ToolLibrary::Instance->Entries(tab)) {
      Controller().SetToolByTypeName(entry.Type);
      Frames(2);
      EXPECT_EQ(CurrentTool(), entry.Type);
      EXPECT_TRUE(entry.Icon) << entry.Name;
      // A tooltip is the name, a line break and the description, so an entry without a description
      // would end in the break.
      EXPECT_FALSE(TileNamed(entry.Name)->Tooltip->Text.ends_with("\n")) << entry.Name;
    }
  }
}

// The words of the tabs stand at their full size in every language, which on a small desktop window is
// already as small as text should be, on a desktop and on a phone held either way.
TEST_F(ToolBarTest, TheTabsWordsFitAtFullSizeInEveryLanguage) {
  for (int language = 0; language < kLanguageCount; ++language) {
    UserPreferenceManager::Current().Language = static_cast<Language>(language);
    // The preference is assigned directly, so the event that tells the interface about the new
    // language is raised by hand.
    UserPreferenceManager::OnSettingsChangedEvent()(PreferenceExtensions::GetField("Language"));
    for (const auto& [width, height] : {std::pair(1280, 720), {1080, 2400}, {2400, 1080}}) {
      window::SetResolution(width, height);
      Frames(2);
      int tabs = 0;
      for (const ui::VisibleWidget& widget : ui::VisibleWidgets()) {
        if (!widget.name.ends_with(" tab")) continue;
        ++tabs;
        const Ref<Text> label = widget.object->GetComponentInChildren<Text>();
        EXPECT_LE(label->PreferredWidth(), label->Rect().Width())
            << label->PlainText() << " at " << width << "x" << height;
      }
      // Guards the loop above: had no widget matched, none of the widths would have been compared.
      EXPECT_EQ(tabs, 2) << width << "x" << height;
    }
  }
}

TEST_F(ToolBarTest, NumberKeysCycleThroughAGroupBackwardsWithinTheShownTab) {
  auto& tools = ToolLibrary::Instance->Tools;
  // The new entry joins the group of "Drag" at its end, after "Gentle drag".
  tools.push_back({"Shove", "", tools[0].Icon, "LiftPowerTool", "Drag"});
  Notifications();
  // Going backwards, the press after "Drag" wraps round to the last member, "Shove", and the
  // fourth is at "Drag" again.
  for (int press = 0; press < 4; ++press) TapAction("tool1");
  TapAction("toolPowerToggle");
  // The same kind of key now counts among the powers, so the second one gives "Pull" and not a
  // tool of the other tab.
  TapAction("tool2");
  EXPECT_THAT(Notifications(), ElementsAre("Drag selected", "Shove selected", "Gentle drag selected",
                                           "Drag selected", "Changed to Powers tab", "Pull selected"));
  EXPECT_EQ(CurrentTool(), "PullPowerTool");
}

TEST_F(ToolBarTest, AButtonChoosesItsToolAndOpensItsRowByMouseAndByTouch) {
  Click("Drag");
  Click("Gentle drag");
  EXPECT_EQ(CurrentTool(), "GentleDragTool");
  // Choosing a member closes the row it was chosen from.
  EXPECT_FALSE(TileNamed("Drag")->Row->IsActive());

  Tap("Powers tab");
  Tap("Lift");
  EXPECT_EQ(CurrentTool(), "LiftPowerTool");
  Tap("Current tool");
  // The button goes back to the plain drag, not to the gentle drag chosen earlier.
  EXPECT_EQ(CurrentTool(), "DragTool");
}

TEST_F(ToolBarTest, ARowAndTheEnvironmentPanelNeverCoverEachOther) {
  const GameObject& panel = *EnvironmentSettingsController::Main->object;
  const Ref<GameObject> row = TileNamed("Drag")->Row;
  Click("Drag");
  // If the row had not opened, finding it closed after the next click would prove nothing.
  ASSERT_TRUE(row->IsActive());
  Click("Environment");
  EXPECT_FALSE(row->IsActive());
  Click("Close");
  EXPECT_FALSE(panel.IsActive());

  // The same pair in the opposite order: here the panel is open first and the row has to close it.
  Click("Environment");
  Click("Drag");
  EXPECT_TRUE(row->IsActive());
  EXPECT_FALSE(panel.IsActive());
}

TEST_F(ToolBarTest, AGroupWithoutAParentShowsItsLastChosenMember) {
  ToolLibrary& library = *ToolLibrary::Instance;
  const Asset<Sprite> first = library.Powers[0].Icon, second = library.Powers[1].Icon;
  // No entry is called "Extras", so the group's tile has no tool of its own to show. The two icons
  // differ so that the tile reveals which member it stands for.
  library.Tools = {{"One", "The first.", first, "DragTool", "Extras"},
                   {"Two", "", second, "GentleDragTool", "Extras"}};
  // The second broadcast rebuilds a bar that has just been rebuilt, so the tiles must stand up to
  // being replaced repeatedly.
  for (int rebuild = 0; rebuild < 2; ++rebuild) ToolLibrary::BroadcastCollectionChange();
  Frames(2);
  EXPECT_EQ(TileNamed("One")->Tooltip->Text, "<b>One</b>\nThe first.");

  Click("Extras");
  Click("Two");
  EXPECT_EQ(TileNamed("Extras")->Icon->sprite, second);
  // Choosing a tool outside the group must not reset what the group's tile remembers.
  Controller().SetTool(0, ToolTab::Powers);
  EXPECT_EQ(TileNamed("Extras")->Icon->sprite, second);
}

TEST_F(ToolBarTest, ABadChoiceKeepsTheCurrentTool) {
  Controller().SetTool(999, ToolTab::Tools);
  ExpectLoggedError("Attempt to set out of bounds tool: 999");
  // The entry is in the library, so finding it by type name succeeds and the refusal has to come
  // from the type not being a tool.
  ToolLibrary::Instance->Tools.push_back({"Odd", "", nullptr, "Rigidbody", ""});
  Controller().SetToolByTypeName("Rigidbody");
  ExpectLoggedError("Attempt to set invalid tool: Rigidbody");
  EXPECT_EQ(CurrentTool(), "DragTool");
}

}  // namespace
}  // namespace game
