// Buttons, detectors, laser receivers and key triggers: what they send, and when.

#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "core/messages.h"
#include "engine/platform/window.h"
#include "engine/render/text/world_text.h"
#include "interaction/connections/connections_test.h"
#include "interaction/context_menu/save_dialog.h"
#include "interaction/dialogs/dialog_box.h"
#include "machines/lights/led_bulb.h"
#include "machines/signals/button.h"
#include "machines/signals/detector.h"
#include "machines/signals/key_trigger.h"
#include "machines/signals/key_trigger_editor.h"
#include "machines/signals/laser_receiver.h"
#include "machines/signals/signal_tally.h"
#include "machines/signals/use_wire.h"

namespace game {
namespace {

// Measures each source by the tally on its own object. A test lets the scene run, reads a count,
// changes one thing, runs on and compares. Pulses mark a change of state, ticks a state that
// lasts.
class SignalSourcesTest : public ConnectionsTest {
 protected:
  /// The item, with a tally of what it sends its wires.
  std::pair<Ref<GameObject>, Ref<SignalTally>> Source(std::string_view item, Vec2 at, bool flipped = false) {
    const Ref<GameObject> source = SpawnItem(item, at, flipped);
    // Added only after the spawn, so the counts start at zero and miss whatever the item sent
    // while it was being made.
    return {source, source->AddComponent<SignalTally>()};
  }
};

TEST_F(SignalSourcesTest, AButtonSignalsWhenPressedHoldsTheSignalAndWithDoubleTriggerAlsoWhenLetGo) {
  for (bool doubleTrigger : {false, true}) {
    SCOPED_TRACE(doubleTrigger ? "double trigger" : "single trigger");
    // Both passes share one scene, and the first button is left standing, so the second one goes
    // to x = 3, clear of it.
    const auto [button, tally] = Source("Push button", {doubleTrigger ? 3.f : 0.f, 0.3f});
    button->GetComponent<ButtonBehaviour>()->TriggerOnExit = doubleTrigger;
    RunFor(1);
    EXPECT_EQ(tally->Pulses(), 0) << "it rests released";

    const Ref<GameObject> weight = SpawnItem("Crate", button->Position() + Vec2(0, 1));
    RunFor(1);
    EXPECT_TRUE(button->GetComponent<ButtonBehaviour>()->IsPressed());
    // A press goes out on all three channels, which are also all that the tally has room for.
    for (int channel = 0; channel < 3; ++channel) EXPECT_EQ(tally->Pulses(channel), 1);
    // Taken as a baseline, because the ticks so far depend on when the crate landed within that
    // second.
    const int ticks = tally->Ticks();
    RunFor(0.5f);
    // 20 ticks in half a second make 40 a second. The margin of 2 allows for where in a cycle the
    // window opens.
    EXPECT_NEAR(tally->Ticks() - ticks, 20, 2) << "one at each cycle of the clock";

    Destroy(weight);
    RunFor(1);
    // The press gave one pulse in both passes. Lifting the crate adds a second only with double
    // trigger: 1 + 1 = 2.
    EXPECT_EQ(tally->Pulses(), doubleTrigger ? 2 : 1);
  }
}

TEST_F(SignalSourcesTest, ADisabledButtonStopsSendingEvenWhilePressed) {
  const auto [button, tally] = Source("Push button", {0, 0.3f});
  SpawnItem("Crate", {0, 1.3f});
  RunFor(1.5f);
  ASSERT_TRUE(button->GetComponent<ButtonBehaviour>()->IsPressed());
  // The crate stays where it is, so if the ticks stop it is through the switch and not through a
  // release.
  button->GetComponent<ButtonBehaviour>()->enabled = false;
  const int ticks = tally->Ticks();
  RunFor(0.5f);
  EXPECT_EQ(tally->Ticks(), ticks);
}

TEST_F(SignalSourcesTest, ADetectorSignalsWhatComesIntoItsBeamAndWhenItGoes) {
  const auto [detector, tally] = Source("Object detector", {0, 3});
  // Without this the detector would fall from y = 3 and its beam would no longer be level with the
  // block.
  detector->GetComponent<PhysicalBehaviour>()->MakeWeightless();
  const Body block = Float("Block", {3, 3});
  RunFor(0.5f);
  EXPECT_EQ(tally->Pulses(), 1);
  const int ticks = tally->Ticks();
  RunFor(0.5f);
  EXPECT_NEAR(tally->Ticks() - ticks, 20, 2);
  EXPECT_EQ(tally->Pulses(), 1) << "it stays in the beam: no new pulse";

  // Three units up takes the block out of the level beam. Its leaving is the second pulse, after
  // the one for its coming.
  block->object->SetPosition({3, 6});
  RunFor(0.2f);
  EXPECT_EQ(tally->Pulses(), 2) << "double trigger is on for a new detector";
  EXPECT_FALSE(detector->GetComponent<DetectorBehaviour>()->IsDetecting());
}

TEST_F(SignalSourcesTest, ADetectorReachesFurtherWithChargeAndLooksLeftWhenFlipped) {
  const auto [right, rightTally] = Source("Object detector", {0, 3});
  const auto [left, leftTally] = Source("Object detector", {0, 5}, true);
  for (Ref<GameObject> d : {right, left}) d->GetComponent<PhysicalBehaviour>()->MakeWeightless();
  Float("Block", {6.5f, 3});  // its face at 6, beyond the range of 5
  Float("Block", {-3, 5});
  Float("Block", {3, 5});
  RunFor(0.3f);
  EXPECT_EQ(rightTally->Pulses(), 0);
  EXPECT_EQ(leftTally->Pulses(), 1);
  right->GetComponent<PhysicalBehaviour>()->SetCharge(2);
  // Charge alone makes the difference here: the block has not moved, and a single frame is enough
  // for the longer beam to find it.
  Frames(1);
  EXPECT_EQ(rightTally->Pulses(), 1);
}

TEST_F(SignalSourcesTest, ALifeDetectorIgnoresCratesAndTheDead) {
  const auto [detector, tally] = Source("Life detector", {-2, 0.3f});
  const Ref<GameObject> crate = SpawnItem("Crate", {1, 1});
  RunFor(1);
  EXPECT_EQ(tally->Pulses(), 0);
  // Taken away so that the human can stand on the same spot with nothing else in the beam.
  Destroy(crate);
  const Ref<GameObject> human = SpawnItem("Human", {1, 1});
  RunFor(1);
  EXPECT_EQ(tally->Pulses(), 1);
  human->GetComponent<PersonBehaviour>()->Head->Crush();
  RunFor(1);
  // One pulse for the living human coming into view and one for the life going out of it, though
  // nobody has moved the body away.
  EXPECT_EQ(tally->Pulses(), 2);
  EXPECT_FALSE(detector->GetComponent<DetectorBehaviour>()->IsDetecting());
}

TEST_F(SignalSourcesTest, AMetalDetectorSeesSteelInEveryFormAndNothingElse) {
  std::vector<std::pair<Ref<SignalTally>, bool>> cases;
  float y = 3;
  for (auto [profile, seen] :
       {std::pair{"Metal", true}, {"Knife", true}, {"AndroidMetal", true}, {"Wood", false}}) {
    // Rows two units apart, at y = 3, 5, 7 and 9, give each detector a beam that meets only its
    // own block, so one short run serves all four cases.
    const auto [detector, tally] = Source("Metal detector", {0, y});
    detector->GetComponent<PhysicalBehaviour>()->MakeWeightless();
    Float("Block", {3, y}, profile);
    cases.emplace_back(tally, seen);
    y += 2;
  }
  RunFor(0.3f);
  for (auto [tally, seen] : cases) EXPECT_EQ(tally->Pulses(), seen ? 1 : 0);
}

TEST(DetectorRange, IsEnteredInMetresAndKeptWithinOneToTwenty) {
  DetectorBehaviour detector;
  // 10 m become 12.136364 units, so a metre is 1.2136364 units. The limits apply in metres, before
  // the conversion: 0.5 is raised to 1 and gives 1.2136364, 30 is cut to 20 and gives 24.272728.
  for (auto [metres, units] : {std::pair{0.5f, 1.2136364f}, {10.f, 12.136364f}, {30.f, 24.272728f}}) {
    detector.SetRangeInMetres(metres);
    EXPECT_FLOAT_EQ(detector.Range, units);
  }
}

TEST_F(SignalSourcesTest, ALaserReceiverSignalsOnceForALaserAndAgainWhenItGoesWithDoubleTrigger) {
  const auto [receiver, tally] = Source("Laser receiver", {0, 0.3f});
  const Ref<LaserReceiverBehaviour> laser = receiver->GetComponent<LaserReceiverBehaviour>();
  laser->DoubleTrigger = true;
  // A hit counts for a short while only, so it is repeated before each frame, as a steady beam
  // would do. Twelve hits still make one pulse.
  for (int i = 0; i < 12; ++i) {
    laser->Lasered();
    Frames();
  }
  EXPECT_EQ(tally->Pulses(), 1);
  EXPECT_TRUE(laser->IsLit());
  EXPECT_GT(tally->Ticks(), 0);
  // Together with the next run this brackets the time a hit lasts: after 0.08 s no second pulse
  // has come, after 0.18 s it has.
  RunFor(0.08f);
  EXPECT_EQ(tally->Pulses(), 1);
  RunFor(0.1f);
  EXPECT_EQ(tally->Pulses(), 2);
  EXPECT_FALSE(laser->IsLit());
}

class KeyTriggerTest : public SignalSourcesTest {
 protected:
  // The members below are already set when this body runs. The frame lets the trigger work with
  // its new key before a test sends any input.
  KeyTriggerTest() {
    trigger->KeyCode = Key::K;
    Frames();
  }

  // Has to stay first of the three: members are initialised in the order of declaration, and the
  // other two read it.
  const std::pair<Ref<GameObject>, Ref<SignalTally>> made = Source("Key trigger", {0, 0.3f});
  const Ref<KeyTriggerBehaviour> trigger = made.first->GetComponent<KeyTriggerBehaviour>();
  const Ref<SignalTally> tally = made.second;
};

TEST_F(KeyTriggerTest, PressingTheKeySignalsHoldingItHoldsTheSignalAndTheLampCools) {
  TakeSounds("");
  SetKey(Key::K, true);
  Frames();
  EXPECT_EQ(tally->Pulses(), 1);
  EXPECT_EQ(TakeSounds("KeyTriggerClick").size(), 1u) << "its key is heard going down";
  // The press sets the heat to 1, and the margin covers the cooling within that frame.
  EXPECT_NEAR(trigger->SignalHeat, 1, 0.02f);
  RunFor(2);
  // At the button's rate of 40 a second, two seconds would give about 80, so 70 leaves some slack.
  EXPECT_GT(tally->Ticks(), 70);
  EXPECT_FLOAT_EQ(trigger->SignalHeat, 0.5f) << "at least half, while held";
  SetKey(Key::K, false);
  Frames();
  // Double trigger is still off, so letting go adds nothing.
  EXPECT_EQ(tally->Pulses(), 1);
  RunFor(0.6f);
  // Once the key is up the floor of a half no longer holds, and the heat runs down to exactly 0,
  // not below.
  EXPECT_FLOAT_EQ(trigger->SignalHeat, 0);

  trigger->DoubleTrigger = true;
  TapKey(Key::K);
  Frames();
  // The one pulse from before, one for the tap going down and one for it coming up.
  EXPECT_EQ(tally->Pulses(), 3);
}

TEST_F(KeyTriggerTest, DoesNothingWhileADialogIsOpen) {
  TapKey(Key::K);
  // Read before the dialog opens, while the lamp is still warm from the tap, so that any cooling
  // behind the dialog would show.
  const float heat = trigger->SignalHeat;
  const Ref<DialogBox> dialog = DialogBoxManager::Notification("Hello");
  Frames(2);
  TapKey(Key::K);
  RunFor(0.3f);
  // The one pulse is from the tap before the dialog; the tap made behind it adds none.
  EXPECT_EQ(tally->Pulses(), 1);
  EXPECT_FLOAT_EQ(trigger->SignalHeat, heat) << "nor does its lamp cool";
  dialog->Close();
}

TEST_F(KeyTriggerTest, ItsLineSaysWhatTheKeyDoes) {
  const Ref<WorldText> line = trigger->DescriptionGizmo;
  // A description made up only of blanks counts as none, so no dangling "to" is shown.
  for (auto [description, shown] :
       {std::pair{"", "Press K"}, {" \t", "Press K"}, {"open the gate", "Press K to open the gate"}}) {
    trigger->SetDescription(description);
    EXPECT_EQ(line->GetText(), shown);
  }
  // The last description, "open the gate", is still set, yet without a key the line no longer
  // shows it.
  trigger->SetKey(Key::None);
  EXPECT_EQ(line->GetText(), "");
  EXPECT_EQ(trigger->KeyLabel->GetText(), "None");
}

TEST_F(KeyTriggerTest, TheKeyFieldTakesTheNextKeyLetGoAndGivesThePointerBackWhenClosedEarly) {
  const Ref<DialogBox> dialog = DialogBoxManager::KeyEntry("Trigger key", Key::K, {DialogButton("Cancel")});
  Frames(2);
  const Ref<KeyTriggerEditor> field = dialog->KeyField->GetComponent<KeyTriggerEditor>();
  EXPECT_TRUE(field->IsWaiting());
  EXPECT_FALSE(window::CursorVisible());
  TapKey(Key::J);
  Frames(3);
  EXPECT_EQ(dialog->InputKey(), Key::J);
  EXPECT_FALSE(field->IsWaiting());
  EXPECT_TRUE(window::CursorVisible());

  // Waits a second time so that the dialog closes in mid-wait. No key arrives to end this wait, so
  // closing has to bring the pointer back.
  field->StartWaiting();
  Frames(2);
  EXPECT_FALSE(window::CursorVisible());
  dialog->Close();
  Frames(2);
  EXPECT_TRUE(window::CursorVisible());
}

TEST_F(KeyTriggerTest, TheKeyAndItsWireStillWorkAfterASaveAndALoad) {
  const Body bulb = Hang("LED bulb", {3, 2});
  made.first->GetComponent<PhysicalBehaviour>()->MakeWeightless();
  // The wire tool joins what lies at the two points it is given, so the trigger must be at (0, 2)
  // and stay there.
  made.first->SetPosition({0, 2});
  Frames();
  ASSERT_TRUE(Lay<UseWireBehaviour>("UseWireTool", {0, 2}, {3, 2}));
  Pause();
  OpenSaveDialog({made.first, bulb->object}, {0, 2});
  Frames(2);
  TypeText("Keyed lamp");
  Click("Save");
  Frames(2);

  // A fresh scene, so that the components found below belong to the loaded copy and not to the
  // originals.
  OpenScene("Sandbox");
  LookAt({0, 4}, 6);
  Click("Local page");
  Click("Keyed lamp tile");
  PointAt({1, 4});
  TapAction("spawnRight");
  RunFor(0.5f);
  const Ref<LEDBulbBehaviour> lamp = FindComponent<LEDBulbBehaviour>();
  ASSERT_TRUE(lamp);
  ASSERT_EQ(FindComponent<KeyTriggerBehaviour>()->KeyCode, Key::K);
  // The signal toggles the lamp, so the test compares with the state it finds and does not assume
  // that a loaded lamp is off.
  const bool before = lamp->Activated;
  TapKey(Key::K);
  RunFor(0.3f);
  EXPECT_NE(lamp->Activated, before);
}

}  // namespace
}  // namespace game
