/*
 * Checks the touch controls: button panels that drive one object, walk buttons for controlled
 * people, firing by the distance between two fingers, and thrown weapons. The selection governs
 * how long control lasts: a panel is created from a prefab and given a target, and clearing the
 * selection destroys it and sends the target Control with false. The walk buttons lose their
 * targets in the same way. The firing tests spawn a pistol, find its place on the screen and count
 * the use signals that reach it.
 */
#include "frontend/mobile/joystick.h"

#include "bodies/active/active_human.h"
#include "bodies/person_test.h"
#include "core/messages.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/event_system.h"
#include "engine/ui/interface.h"
#include "engine/ui/rect_transform.h"
#include "frontend/mobile/living_joystick_controller.h"
#include "frontend/mobile/weapon_attack_controller.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/selection/selection_controller.h"
#include "interaction/tools/tool_behaviour.h"
#include "interaction/tools/tool_controller.h"
#include "interaction/widgets/panel_animations.h"
#include "machines/signals/signal_tally.h"

namespace game {

/// Takes the "Control" messages that a panel sends.
class ControlTally : public Component {
 public:
  std::vector<bool> received;
  void Control(bool on) { received.push_back(on); }
};

// Binds the message to the method by type, so the tally hears whatever is sent to its object
// without the sender knowing this component.
COMPONENT(ControlTally) { type.Receives<msg::Control>(&ControlTally::Control); }

namespace {

class JoystickTest : public PersonTest {
 protected:
  JoystickTest() {
    LookAt({0, 3}, 5);
    Frames(2);
  }
  /// Holds the mouse's button on a widget of the screen, which leaves the selection as it is.
  void Hold(std::string_view widget, bool down) {
    // The pointer must rest on the widget for a frame before the button changes, so that the press
    // lands there. Call it in pairs, with true and then false, or the button stays down for
    // whatever follows.
    MoveMouse(WidgetCentre(widget));
    Frames();
    SetKey(Key::MouseLeft, down);
    Frames(2);
  }
  Ref<Joystick> OpenPanel(Ref<PhysicalBehaviour> target) {
    const Ref<GameObject> panel =
        JoystickController::main->Create(Load<Prefab>("2 buttons joystick"), {0, 0}, {298, 279});
    const Ref<Joystick> joystick = panel->GetComponent<Joystick>();
    // The target is set before the first frame runs, so the panel never updates without one.
    joystick->SetTarget(target);
    Frames();
    return joystick;
  }
  /// A point on the top of a gun, clear of its trigger guard.
  static Vec2 Slide(Ref<GameObject> gun) {
    // Four fifths of the way up the collider's box: with a bottom at 2 and a top at 3 the point
    // lies at 2.8.
    const Bounds box = gun->GetComponent<Collider>()->WorldBounds();
    return {box.Centre().x, Lerp(box.min.y, box.max.y, 0.8f)};
  }
  static bool CatalogIsOut() {
    const HidePanel& slide = *CatalogBehaviour::Main->HidePanel;
    // While the animation plays, the answer is the reverse of isOpen. At rest an open panel counts
    // as out and a closed one does not; in motion an open one does not and a closed one does.
    return slide.isOpen != slide.IsPlaying();
  }
};

TEST_F(JoystickTest, APanelDrivesItsTargetUntilTheSelectionChangesThenEndsTheControl) {
  const Ref<GameObject> crate = SpawnItem("Crate", {3, 1});
  const Ref<ControlTally> tally = crate->AddComponent<ControlTally>();
  Frames();
  SelectionController::Main->Select(crate->GetComponent<PhysicalBehaviour>());
  ASSERT_TRUE(CatalogIsOut());
  const Ref<Joystick> joystick = OpenPanel(crate->GetComponent<PhysicalBehaviour>());
  ASSERT_EQ(joystick->Buttons.size(), 2u);
  // Opening the joystick panel sends the catalog away, and this leaves time for the slide.
  RunFor(0.5f);
  EXPECT_FALSE(CatalogIsOut());

  std::vector<std::string> calls;
  // The index is captured by value because the callbacks run after the loop has ended; the list is
  // captured by reference so that they all write to the same one.
  for (int i = 0; i < 2; ++i)
    joystick->Buttons[i]->AddTriggers([&, i] { calls.push_back(fmt::format("down {}", i)); },
                                      [&, i] { calls.push_back(fmt::format("up {}", i)); });
  Hold("Forward", true);
  Hold("Forward", false);
  Hold("Reverse", true);
  Hold("Reverse", false);
  // Forward is the second button of the prefab and Reverse the first, so pressing Forward first
  // records index 1 before index 0.
  EXPECT_EQ(calls, (std::vector<std::string>{"down 1", "up 1", "down 0", "up 0"}));
  EXPECT_TRUE(joystick);
  // Using the buttons neither ends the control nor touches the selection; that takes a change of
  // selection.
  EXPECT_TRUE(tally->received.empty());
  EXPECT_TRUE(SelectionController::Main->IsSelected(crate->GetComponent<PhysicalBehaviour>()));

  SelectionController::Main->ClearSelection();
  Frames();
  // The reference turns false once the panel is destroyed. The target hears a single false, which
  // tells it that the control is over.
  EXPECT_FALSE(joystick);
  EXPECT_EQ(tally->received, std::vector<bool>{false});
}

// The panel lies where the catalog opens. Opened again, the catalog covers it and takes the finger.
TEST_F(JoystickTest, TheCatalogCoversAPanelWhileItIsOpen) {
  const Ref<GameObject> crate = SpawnItem("Crate", {3, 1});
  Frames();
  SelectionController::Main->Select(crate->GetComponent<PhysicalBehaviour>());
  OpenPanel(crate->GetComponent<PhysicalBehaviour>());
  RunFor(0.5f);
  const auto covered = [](std::string_view name) {
    const auto widgets = ui::VisibleWidgets();
    const auto found = std::ranges::find(widgets, name, &ui::VisibleWidget::name);
    // A name that is not among the visible widgets counts as not covered.
    return found != widgets.end() && found->covered;
  };
  EXPECT_FALSE(covered("Forward"));

  Click("Slide");
  RunFor(0.5f);
  ASSERT_TRUE(CatalogIsOut());
  EXPECT_TRUE(covered("Forward"));
  EXPECT_TRUE(covered("Reverse"));
}

TEST_F(JoystickTest, APanelWhoseTargetIsGoneStillGoesWithItsExtraButtons) {
  const Ref<GameObject> crate = SpawnItem("Crate", {3, 1});
  Frames();
  const Ref<Joystick> joystick = OpenPanel(crate->GetComponent<PhysicalBehaviour>());
  const Ref<GameObject> extra =
      JoystickController::main->Create(Load<Prefab>("joystick button"), {1, 0}, {-298, 279});
  // Listing the extra button here hands it to the panel, which must take it along when it goes.
  joystick->ButtonsReference.push_back(extra);
  bool pressed = false;
  extra->GetComponent<JoystickButton>()->AddTriggers([&] { pressed = true; }, {});
  // Losing the target does not close the panel, so its buttons must still work with nothing to
  // drive.
  Destroy(crate);
  Frames();
  Hold("Attach", true);
  Hold("Attach", false);
  EXPECT_TRUE(pressed);

  // The test selects nothing itself, and the target is gone, yet clearing must still reach the
  // panel and remove both objects.
  SelectionController::Main->ClearSelection();
  Frames();
  EXPECT_FALSE(joystick);
  EXPECT_FALSE(extra);
}

TEST_F(JoystickTest, TheWalkButtonsRunEveryControlledHumanAndSkipOnesThatAreGone) {
  PersonBehaviour& a = Standing(-8);
  PersonBehaviour& b = Standing(-4);
  PersonBehaviour& c = Standing(2);
  std::vector<Ref<PhysicalBehaviour>> heads;
  for (PersonBehaviour* person : {&a, &b, &c}) heads.push_back(person->Head->PhysicalBehaviour);
  SelectionController::Main->Select(heads);
  // As the menu's entry does: it runs the action of each of them.
  for (PersonBehaviour* person : {&a, &b, &c}) Choose(*person->Head, "Control Living");
  ASSERT_EQ(LivingJoystickController::Instance->Targets.size(), 3u);
  EXPECT_FALSE(CatalogIsOut());
  // Removed after it became a target, so the list of three still holds a reference to a person who
  // is gone. Running the other two must step over it.
  Destroy(a.object);
  // The catalog, which covers the buttons while it is out, slides away.
  RunFor(0.3f);

  const float start = Where(b, kHips).x;
  Hold("Right", true);
  for (PersonBehaviour* person : {&b, &c}) {
    const ActiveHumanBehaviour& actor = *person->object->GetComponent<ActiveHumanBehaviour>();
    EXPECT_TRUE(actor.cD && !actor.cA);
    // One press drives both remaining people, and 1 is the direction to the right.
    EXPECT_EQ(actor.runDir, 1);
  }
  RunFor(3);
  EXPECT_GT(Where(b, kHips).x, start + 0.25f);
  // The sign of the horizontal scale tells which way a person faces: positive to the right, and
  // negative after the walk to the left mirrors the body.
  EXPECT_GT(b.object->LocalScale().x, 0);
  Hold("Right", false);
  for (PersonBehaviour* person : {&b, &c}) {
    const ActiveHumanBehaviour& actor = *person->object->GetComponent<ActiveHumanBehaviour>();
    EXPECT_FALSE(actor.cD || actor.cA);
  }

  Hold("Left", true);
  RunFor(2.5f);
  EXPECT_LT(b.object->LocalScale().x, 0);
  EXPECT_LT(c.object->LocalScale().x, 0);
  Hold("Left", false);

  // Clearing the selection empties the targets, takes control from the people and hides the
  // buttons.
  SelectionController::Main->ClearSelection();
  Frames();
  EXPECT_TRUE(LivingJoystickController::Instance->Targets.empty());
  EXPECT_FALSE(b.object->GetComponent<ActiveHumanBehaviour>()->Control);
  EXPECT_FALSE(LivingJoystickController::Instance->Container->IsActive());
}

// The distance between two fingers sets how often the held object is used.
struct FingerCase {
  float distance;  // screen pixels
  int uses;        // in 1.9 s
  int continuous;
};

class TwoFingerUse : public JoystickTest, public testing::WithParamInterface<FingerCase> {};
// Firing starts somewhere between 600 and 620 pixels and quickens with the distance. Continuous
// use joins in between 700 and 800.
INSTANTIATE_TEST_SUITE_P(Distances, TwoFingerUse,
                         testing::Values(FingerCase{600, 0, 0}, FingerCase{620, 3, 0}, FingerCase{700, 5, 0},
                                         FingerCase{800, 10, 10}));

TEST_P(TwoFingerUse, FiresTheSelectionAsOftenAsTheFingersAreApart) {
  const FingerCase& given = GetParam();
  RunFor(1);  // past the first wait, which counts from the start
  const Ref<GameObject> gun = SpawnItem("Pistol", {-2, 3});
  const Ref<SignalTally> tally = gun->AddComponent<SignalTally>();
  // Without gravity the pistol stays where its screen position was measured, and the finger still
  // meets it.
  gun->GetComponent<Rigidbody>()->SetGravityScale(0);
  Frames(2);
  const Vec2 grip = ToScreen(Slide(gun));
  MoveMouse(grip);
  Frames(2);
  SetFinger(0, grip, true);
  Frames(3);
  // The first finger must hold the pistol before anything is counted, or a count of zero would
  // prove nothing.
  ASSERT_EQ(ToolControllerBehaviour::main->CurrentTool->ActiveSingleSelected,
            gun->GetComponent<PhysicalBehaviour>());
  // Drops any signals from picking the pistol up, so the count covers the two fingers alone.
  tally->Clear();
  // The offset is purely horizontal, so the distance between the fingers is exactly the given
  // number.
  SetFinger(1, grip + Vec2(given.distance, 0), true);
  RunFor(1.9f);
  // Counts up to 5 must match exactly; for 10, the timing may shift one use in or out, so 9 to 11
  // pass.
  EXPECT_NEAR(tally->Uses(), given.uses, given.uses > 5 ? 1 : 0);
  EXPECT_NEAR(tally->ContinuousUses(), given.continuous, given.continuous > 5 ? 1 : 0);
  const WeaponAttackController& controller = *FindComponent<WeaponAttackController>();
  EXPECT_FLOAT_EQ(controller.FingerDistance(), given.distance);
  EXPECT_TRUE(controller.distanceSlider->object->IsActive());
  SetFinger(1, grip, false);
  SetFinger(0, grip, false);
  Frames(2);
  EXPECT_FALSE(controller.distanceSlider->object->IsActive());
}

TEST_F(JoystickTest, TheMouseNeverFiresByDistance) {
  const Ref<GameObject> gun = SpawnItem("Pistol", {-2, 3});
  const Ref<SignalTally> tally = gun->AddComponent<SignalTally>();
  gun->GetComponent<Rigidbody>()->SetGravityScale(0);
  Frames(2);
  MoveMouse(ToScreen(Slide(gun)));
  Frames();
  // Holding the mouse button is like one finger without a second, so there is no distance to fire
  // by.
  SetKey(Key::MouseLeft, true);
  RunFor(1);
  EXPECT_EQ(tally->Uses(), 0);
  SetKey(Key::MouseLeft, false);
}

TEST_F(JoystickTest, AThrownWeaponPointsAlongTheThrowAndFliesThatWay) {
  const Ref<GameObject> knife = SpawnItem("Knife", {0, 4});
  const Ref<MeleeWeapon> melee = knife->AddComponent<MeleeWeapon>();
  Frames();
  const Ref<Rigidbody> body = knife->GetComponent<Rigidbody>();
  // Stops whatever motion the knife picked up in the frame before, so the speed checked below
  // comes from the throw.
  body->SetVelocity({});
  melee->ThrowObject(2, {0, 1});
  // Straight up is 90 degrees from the horizontal axis, and the turn is there before the next
  // frame.
  EXPECT_NEAR(knife->Rotation(), 90, 0.01f);
  Frames();
  EXPECT_GT(body->Velocity().y, 2);
}

}  // namespace
}  // namespace game
