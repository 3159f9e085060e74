#include <gmock/gmock.h>

#include "core/utils/dialogs.h"
#include "engine/ui/input_field.h"
#include "engine/ui/interface.h"
#include "interaction/dialogs/colour_picker.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/dialogs/notifications.h"
#include "interaction/tools/tools_test.h"
#include "world/view/camera_control.h"

namespace game {
namespace {

using testing::ElementsAre;

class DialogsTest : public ToolsTest {
 protected:
  static int CountShown(std::string_view text) {
    const auto widgets = ui::VisibleWidgets();
    return static_cast<int>(
        std::count_if(widgets.begin(), widgets.end(), [&](const auto& w) { return w.text == text; }));
  }
};

TEST_F(DialogsTest, ADialogHoldsBackTheWorldUntilItsButtonClosesIt) {
  const Vec2 view = Global::CameraPosition();
  DialogBoxManager::Notification("Mind the gap");
  Frames(2);
  for (const char* action : {"time", "panRight"}) HoldAction(action, 0.2f);
  EXPECT_FALSE(Global::main->Paused());
  EXPECT_EQ(Global::CameraPosition(), view);

  TakeSounds("");
  Click("OK");
  EXPECT_EQ(TakeSounds("UiClick").size(), 1u);
  for (const char* action : {"time", "panRight"}) HoldAction(action, 0.2f);
  EXPECT_TRUE(Global::main->Paused());
  EXPECT_GT(Global::CameraPosition().x, view.x);
}

TEST_F(DialogsTest, ANotificationGoesAfterThreeRealSecondsEvenWhilePaused) {
  TapAction("time");
  RunFor(2.5f);
  EXPECT_EQ(CountShown("Paused"), 1);
  RunFor(0.6f);
  EXPECT_EQ(CountShown("Paused"), 0);
}

TEST_F(DialogsTest, ANumberSkipsBodiesThatAreGoneAndRefusesNonsense) {
  const std::vector<Body> bodies{Float("Plank", {0, 3}), Float("Plank", {0, 5}), Float("Plank", {4, 5})};
  Pause();
  Selection().Select(bodies);
  const auto ask = [&] {
    const auto turn = [](PhysicalBehaviour& body, float degrees) { body.object->SetRotation(degrees); };
    for (Body body : Selection().LiveObjects()) Utils::OpenFloatInputDialog(0, body.Get(), turn, "Angle", "");
  };
  const auto answer = [&](std::string_view text) {
    Frames(2);
    FindComponent<DialogBox>()->SetEnteredText(text);
    Notifications();
    TapKey(Key::Enter);
    Frames(2);
    EXPECT_FALSE(DialogBox::IsAnyDialogboxOpen());
  };
  ask();
  Destroy(bodies[1]->object);
  answer("45");
  EXPECT_EQ(bodies[2]->object->Rotation(), 45);

  Selection().Select(bodies[0]);
  ask();
  answer("-");
  EXPECT_THAT(Notifications(), ElementsAre("Invalid decimal input"));
  EXPECT_EQ(bodies[0]->object->Rotation(), 45);
}

TEST_F(DialogsTest, TheColourPickerFollowsItsFieldAndItsBoxAndReleasesItsBlocker) {
  ColorpickerDialogBehaviour& picker = *ColorpickerDialogBehaviour::Instance;
  std::vector<std::string> applied;
  picker.OnApply.Add(nullptr, [&](Color colour) { applied.push_back(colour.ToHex()); });
  picker.Open(colors::kBlue);
  Frames(2);
  Drag(WidgetCentre(picker.SaturationValueBox->object->Name()), {0, 719});
  EXPECT_EQ(picker.HexField->GetText(), "#FFFFFF");
  picker.HexField->SetText("ff8000");
  Frames(2);
  Click("Apply");
  EXPECT_THAT(applied, ElementsAre("FF8000"));
  EXPECT_FALSE(Global::ActiveUiBlock() || DialogBox::IsAnyDialogboxOpen());
}

}  // namespace
}  // namespace game
