/*
 * Exercises the dialogs, notifications, colour picker, tooltips and interface sounds through
 * simulated input and checks both what is shown and what gets through to the world. An open dialog
 * or picker holds back the controls of the game, so many tests end by checking that this block is
 * gone. Answers come back through callbacks that write to local variables. `Notifications` and
 * `TakeSounds` hand over what has gathered since they were last called, so tests call them
 * beforehand to keep earlier messages and sounds out of the result.
 */
#include <gmock/gmock.h>

#include "core/utils/dialogs.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/input_field.h"
#include "engine/ui/interface.h"
#include "engine/ui/text.h"
#include "frontend/settings/preferences.h"
#include "interaction/dialogs/colour_picker.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/dialogs/notifications.h"
#include "interaction/dialogs/tooltip.h"
#include "interaction/dialogs/ui_sound.h"
#include "interaction/tools/tools_test.h"
#include "world/view/camera_control.h"

namespace game {
namespace {

using testing::ElementsAre;

class DialogsTest : public ToolsTest {
 protected:
  // Counts visible widgets whose whole text matches; part of a longer text does not count.
  static int CountShown(std::string_view text) {
    const auto widgets = ui::VisibleWidgets();
    return static_cast<int>(
        std::count_if(widgets.begin(), widgets.end(), [&](const auto& w) { return w.text == text; }));
  }
  // Shares run from {0, 0} at the lower left to {1, 1} at the upper right. Larger values are
  // allowed and lie outside: 1.05 is a twentieth of the size past the edge.
  static Vec2 PointIn(Ref<Component> element, Vec2 share) {
    const Bounds box = RectTransform::Of(*element->object).ScreenBounds();
    return box.min + box.Size() * share;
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
  // The same two actions as before, now taking effect, which shows that it was the dialog that had
  // held them back.
  for (const char* action : {"time", "panRight"}) HoldAction(action, 0.2f);
  EXPECT_TRUE(Global::main->Paused());
  EXPECT_GT(Global::CameraPosition().x, view.x);
}

TEST_F(DialogsTest, ANotificationGoesAfterThreeRealSecondsEvenWhilePaused) {
  // Pausing announces itself with a notification. World time then stands still, so the card can
  // only go by real time: it is there after 2.5 seconds and gone after 3.1.
  TapAction("time");
  RunFor(2.5f);
  EXPECT_EQ(CountShown("Paused"), 1);
  RunFor(0.6f);
  EXPECT_EQ(CountShown("Paused"), 0);
}

TEST_F(DialogsTest, NotificationsThatComeWithTheSceneStackFromItsFirstFrame) {
  // Said while no scene has a list, as the mods' loader may as the scene changes: it waits for the next
  // scene's list, and then comes up in the same frame as the starting hint.
  Destroy(FindComponent<NotificationControllerBehaviour>()->object);
  Frames();
  NotificationControllerBehaviour::Show(
      "Mod compilation complete, make sure to restart the map to apply activated mods!");
  LoadScene("Sandbox");
  for (int frame = 0; frame < 3; ++frame) {
    Frames(1, true);
    // Gathered anew in each of the first frames, since cards that are only moved apart a frame
    // late would overlap at first. A widget counts as a card's if an animated card is above it in
    // the hierarchy.
    std::vector<Bounds> cards;
    for (const auto& widget : ui::VisibleWidgets())
      if (widget.object->GetComponentInParent<NotificationAnimationBehaviour>())
        cards.push_back(widget.bounds);
    ASSERT_EQ(cards.size(), 2u) << frame;
    EXPECT_FALSE(cards[0].Intersects(cards[1])) << frame;
  }
}

TEST_F(DialogsTest, ANumberSkipsBodiesThatAreGoneAndRefusesNonsense) {
  const std::vector<Body> bodies{Float("Plank", {0, 3}), Float("Plank", {0, 5}), Float("Plank", {4, 5})};
  Pause();
  Selection().Select(bodies);
  // Asks once for each selected body, yet `answer` types one number and expects no dialog to
  // remain.
  const auto ask = [&] {
    const auto turn = [](PhysicalBehaviour& body, float degrees) { body.object->SetRotation(degrees); };
    for (Body body : Selection().LiveObjects()) Utils::OpenFloatInputDialog(0, body.Get(), turn, "Angle", "");
  };
  const auto answer = [&](std::string_view text) {
    Frames(2);
    FindComponent<DialogBox>()->SetEnteredText(text);
    // Drops earlier messages, so that the caller sees only those caused by this answer.
    Notifications();
    TapKey(Key::Enter);
    Frames(2);
    EXPECT_FALSE(DialogBox::IsAnyDialogboxOpen());
  };
  ask();
  // Removed between question and answer, and from the middle of the selection, so that a live body
  // still comes after the missing one.
  Destroy(bodies[1]->object);
  answer("45");
  EXPECT_EQ(bodies[2]->object->Rotation(), 45);

  Selection().Select(bodies[0]);
  ask();
  // A lone minus sign is no number. The plank has to keep the 45 degrees from the first answer.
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
  // The mouse ends in the upper left corner of the screen, outside the box, so the choice stops at
  // the box's own corner: no saturation and full brightness, which is white whatever the hue.
  Drag(WidgetCentre(picker.SaturationValueBox->object->Name()), {0, 719});
  EXPECT_EQ(picker.HexField->GetText(), "#FFFFFF");
  // Lower case without the leading "#" has to be accepted as well.
  picker.HexField->SetText("ff8000");
  Frames(2);
  Click("Apply");
  EXPECT_THAT(applied, ElementsAre("FF8000"));
  EXPECT_FALSE(Global::ActiveUiBlock() || DialogBox::IsAnyDialogboxOpen());
}

TEST_F(DialogsTest, EscapeCancelsAndOpensNoPauseMenu) {
  bool confirmed = false;
  Utils::OpenConfirmActionDialog([&] { confirmed = true; }, "Sure?");
  Frames(2);
  TapKey(Key::Escape);
  EXPECT_FALSE(confirmed || DialogBox::IsAnyDialogboxOpen() || Global::main->GetPausedMenu());

  ColorpickerDialogBehaviour::Instance->Open();
  Frames(2);
  // Makes sure that the block was there at all, or its absence after Escape would prove nothing.
  EXPECT_TRUE(Global::ActiveUiBlock());
  TapKey(Key::Escape);
  EXPECT_FALSE(Global::ActiveUiBlock() || DialogBox::IsAnyDialogboxOpen() || Global::main->GetPausedMenu());
}

TEST_F(DialogsTest, LeavingTheSceneWithThemOpenBlocksNothingInTheNext) {
  // Closed before a single frame has run, which must still leave the count of open dialogs
  // balanced.
  DialogBoxManager::Notification("Never seen")->Close();
  DialogBoxManager::Notification("Wait");
  ColorpickerDialogBehaviour::Instance->Open();
  Frames(2);
  OpenScene("Menu");
  // The count and the picker's flag are static and outlive the scene, so a leftover would keep the
  // next scene blocked.
  EXPECT_EQ(DialogBox::OpenDialogboxCount, 0);
  EXPECT_FALSE(ColorpickerDialogBehaviour::IsOpen);
}

TEST_F(DialogsTest, TypingReplacesTheValueThatIsOffered) {
  const Body body = Float("Plank", {0, 3});
  std::string applied;
  const auto apply = [&](PhysicalBehaviour&, const std::string& text) { applied = text; };
  Utils::OpenTextInputDialog("old", body.Get(), apply, "Name", "");
  Frames(2);
  // Typed without clearing the field first. Were the offered text not replaced, the result would
  // hold "old" as well.
  TypeText("new");
  TapKey(Key::Enter);
  EXPECT_EQ(applied, "new");
}

TEST_F(DialogsTest, ThePickerKeepsAHueChosenOnWhiteAndItsColourAfterABadCode) {
  ColorpickerDialogBehaviour& picker = *ColorpickerDialogBehaviour::Instance;
  picker.Open(colors::kWhite);
  Frames(2);
  // A third of the way along the hues is green. White looks the same in every hue, so the picker
  // has to remember this choice by itself and cannot work it out from the colour.
  ClickAt(PointIn(picker.HueBar, {0.5f, 1 / 3.0f}));
  // Ends beyond the upper right corner, which has to count as full saturation and brightness. The
  // result is pure green, with red and blue near 0.
  Drag(PointIn(picker.SaturationValueBox, {0.5f, 0.5f}), PointIn(picker.SaturationValueBox, {1.05f, 1.05f}));
  EXPECT_NEAR(picker.CurrentColor.r + picker.CurrentColor.b, 0, 0.05f);
  EXPECT_EQ(picker.HexField->GetText(), "#" + picker.CurrentColor.ToHex());

  // The second code is invalid and must leave the first in force. Opening the picker again with
  // red while it is still open must not replace that colour either.
  for (const char* text : {"3366cc", "#33zz"}) picker.HexField->SetText(text);
  picker.Open(colors::kRed);
  Frames(2);
  std::string applied;
  picker.OnApply.Add(nullptr, [&](Color colour) { applied = colour.ToHex(); });
  Click("Apply");
  EXPECT_EQ(applied, "3366CC");
}

TEST_F(DialogsTest, TheOldestNotificationsMakeRoom) {
  for (int i = 0; i < 20; ++i) NotificationControllerBehaviour::Show(fmt::format("Note {}", i));
  // Shorter than the three seconds that a notification lasts, so "Note 2" is missing for want of
  // room and not because of its age. Notes 3 to 19 remain, which makes 17.
  RunFor(1);
  EXPECT_EQ(CountShown("Note 2"), 0);
  EXPECT_EQ(CountShown("Note 3"), 1);
}

TEST_F(DialogsTest, TheLogIsMirroredOnlyOnRequestAndEarlyNotificationsWait) {
  Notifications();
  // The warning is logged once with the preference off and once with it on, and just one copy may
  // turn up below.
  for (bool wanted : {false, true}) {
    UserPreferenceManager::Current().LogDebugMessages = wanted;
    LogWarning("Careful");
    Frames();
  }
  try {
    // Really thrown, because the report takes the exception that is being handled and so has to be
    // called from within a catch block.
    throw std::runtime_error("Broken");
  } catch (...) {
    ReportCurrentException(nullptr, "a test");
  }
  Frames();
  ExpectLoggedError("Broken");
  EXPECT_THAT(Notifications(),
              ElementsAre("<color=\"yellow\">Careful</color>", "<color=\"red\">Broken\n  in a test</color>"));

  // With the list gone at once, the next message has nowhere to appear and must wait for the list
  // of the next scene.
  DestroyNow(NotificationControllerBehaviour::main->object);
  NotificationControllerBehaviour::Show("Early");
  OpenScene("Menu");
  EXPECT_THAT(Notifications(), testing::Contains("Early"));
}

TEST_F(DialogsTest, ATooltipIsASentenceAndGoesWithItsElement) {
  const Ref<DialogBox> dialog = DialogBoxManager::Notification("Wait");
  Frames(2);
  const auto tooltip = dialog->DialogButtonHolder->Child(0)->AddComponent<HasTooltipBehaviour>();
  const Ref<TooltipDisplayBehaviour> box = TooltipDisplayBehaviour::Main;
  // Outer spaces go and a full stop is added, unless the text already ends in a mark such as "?"
  // or ")".
  for (const auto& [text, shown] :
       {std::pair{" Go on ", "Go on."}, {"Go on? ", "Go on?"}, {"(Go on)", "(Go on)"}}) {
    // The mouse leaves the button before each text, so that the tooltip closes and has to come up
    // again with the new one.
    MoveMouse({5, 5});
    Frames(2);
    EXPECT_FALSE(box->object->IsActive());
    tooltip->Text = text;
    MoveMouse(WidgetCentre("OK"));
    Frames(2);
    EXPECT_TRUE(box->object->IsActive());
    EXPECT_EQ(box->TooltipText->GetText(), shown);
  }
  // The mouse stays where it is, so the tooltip has to notice by itself that its element has gone.
  dialog->Close();
  Frames(2);
  EXPECT_FALSE(box->object->IsActive());
}

TEST_F(DialogsTest, AToggleClicksOnceAndADraggedSliderTicksAtIntervals) {
  const Ref<GameObject> canvas = DialogBoxManager::Main->object;
  const auto toggle = Instantiate(Load<Prefab>("Widgets/Toggle"), canvas)->GetComponentInChildren<Toggle>();
  const auto slider = Instantiate(Load<Prefab>("Widgets/Slider"), canvas)->GetComponentInChildren<Slider>();
  for (int i = 0; i < 2; ++i) UISoundBehaviour::Refresh();
  TakeSounds("");
  toggle->SetIsOn(!toggle->IsOn());
  EXPECT_EQ(TakeSounds("UiClick").size(), 1u);

  // Three changes with no time between them give one tick. After half a second the next change may
  // sound again.
  for (const float value : {0.1f, 0.2f, 0.3f}) slider->SetValue(value);
  EXPECT_EQ(TakeSounds("UiScroll").size(), 1u);
  RunFor(0.5f);
  slider->SetValue(0.4f);
  EXPECT_EQ(TakeSounds("UiScroll").size(), 1u);
}

}  // namespace
}  // namespace game
