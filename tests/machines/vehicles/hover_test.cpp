/*
 * Floats hover thrusters, hovercars and anti-gravity boxes in a sandbox, and compares their
 * settings, heights and speeds after stretches of simulated time. Signals reach them on colour
 * channels, as single uses, as uses repeated on each frame, or from a held key along a laid wire.
 * On a thruster green switches it while red and blue move its height setting; on the hovercar red
 * reverses it. A setting changes at once but the body takes seconds to follow, so settings are
 * read directly after a signal and heights after a few seconds more.
 */
#include "machines/vehicles/hover.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "interaction/connections/connections_test.h"
#include "interaction/context_menu/context_menu_options.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/selection/selection_controller.h"
#include "machines/signals/activation_propagation.h"
#include "machines/signals/key_trigger.h"
#include "machines/signals/use_wire.h"
#include "machines/vehicles/hoverbox.h"
#include "state/object_state_converter.h"
#include "support/engine_test.h"

namespace game {
namespace {

class HoverTest : public SandboxTest {
 protected:
  template <class Machine>
  Ref<Machine> Spawn(std::string_view item, Vec2 position, bool flipped = false) {
    const Ref<GameObject> root = SpawnItem(item, position, flipped);
    Frames();
    return root->GetComponent<Machine>();
  }
  /// Holds a channel on, as a held key or a continuous wire does, for that many seconds.
  void Hold(PhysicalBehaviour& body, uint16_t channel, float seconds) {
    // Counts sixty frames to the second and signals before each: 0.5 seconds is frames 0 to 29,
    // thirty uses in all.
    for (int frame = 0; frame < seconds * 60; ++frame) {
      body.UseContinuous(ActivationPropagation::FromUser(channel));
      Frames();
    }
  }
  static float Height(const Component& machine) { return machine.object->Position().y; }
};

TEST_F(HoverTest, AHoverThrusterFloatsAtItsHeightRisesOnRedAndSinksOnBlueDownToHalfAMetre) {
  const auto thruster = Spawn<HoverThrusterBehaviour>("Hover thruster", {0, 0.3f});
  PhysicalBehaviour& body = *thruster->PhysicalBehaviour;
  RunFor(1);
  EXPECT_LT(Height(*thruster), 0.3f);  // off, it lies on the floor
  Activate(thruster->object);
  EXPECT_TRUE(thruster->Effects->IsPlaying() && thruster->GlowSprite->enabled);
  RunFor(3);
  const float floating = Height(*thruster);
  EXPECT_GT(floating, 1);
  // The default setting in world units. The dialog test below shows the same setting as 1 metre.
  EXPECT_FLOAT_EQ(thruster->BaseHoverHeight, 1.2136364f);

  Hold(body, ActivationPropagation::Red, 0.5f);
  // Half a second of continuous red adds half of kHeightRate. The tolerance allows for the rate
  // being applied in whole frames.
  EXPECT_NEAR(thruster->BaseHoverHeight, 1.2136364f + 0.5f * HoverThrusterBehaviour::kHeightRate, 0.1f);
  RunFor(3);
  EXPECT_GT(Height(*thruster), floating + 1.5f);

  // Three seconds of blue run well past the bottom, so the setting must stop exactly at MinHeight.
  // The single blue use after it shows that a pulse cannot pass the limit either.
  Hold(body, ActivationPropagation::Blue, 3);
  EXPECT_FLOAT_EQ(thruster->BaseHoverHeight, HoverThrusterBehaviour::MinHeight);
  Activate(thruster->object, ActivationPropagation::Blue);
  EXPECT_FLOAT_EQ(thruster->BaseHoverHeight, HoverThrusterBehaviour::MinHeight);
  RunFor(3);
  EXPECT_LT(Height(*thruster), floating - 0.2f);
  // At its lowest setting it still floats: the floor would leave it below 0.3, as when it was off.
  EXPECT_GT(Height(*thruster), 0.4f);

  // A red pulse steps it up; green only switches it.
  Activate(thruster->object, ActivationPropagation::Red);
  // A single use adds one whole kHeightStep at once, unlike the steady rate of a held channel.
  EXPECT_FLOAT_EQ(thruster->BaseHoverHeight,
                  HoverThrusterBehaviour::MinHeight + HoverThrusterBehaviour::kHeightStep);
  // Two uses on the default channel switch it off and on again, so it is running afterwards with
  // its setting unchanged. The third, further down, leaves it off.
  Activate(thruster->object);
  Activate(thruster->object);
  EXPECT_FLOAT_EQ(thruster->BaseHoverHeight,
                  HoverThrusterBehaviour::MinHeight + HoverThrusterBehaviour::kHeightStep);
  Activate(thruster->object);
  Frames();
  EXPECT_FALSE(thruster->Activated || thruster->Effects->IsPlaying());
  RunFor(2);
  EXPECT_LT(Height(*thruster), 0.3f);
}

TEST_F(HoverTest, AHovercarFloatsWhileOffDrivesWhenOnAndReversesOnRed) {
  for (const bool flipped : {false, true}) {
    // Each starts 20 units out and drives inwards: the plain one to the right from -20, the
    // mirrored one to the left from 20.
    const float start = flipped ? 20.0f : -20.0f;
    const auto car = Spawn<HovercarBehaviour>("Hovercar", {start, 1.5f}, flipped);
    RunFor(2);
    EXPECT_TRUE(car->IsOnGround());
    EXPECT_GT(Height(*car), 0.55f) << flipped;
    // Floating while off must not make it creep to either side.
    EXPECT_NEAR(car->object->Position().x, start, 0.1f) << flipped;

    // Forward is the way its nose points.
    const float forward = flipped ? -1 : 1;
    Activate(car->object);
    RunFor(1.5f);
    // Multiplying by forward makes progress positive for both: a mirrored car going from 20 to 17
    // gives -3 * -1 = 3.
    EXPECT_GT((car->object->Position().x - start) * forward, 2) << flipped;
    Activate(car->object, ActivationPropagation::Red);
    EXPECT_LT(car->BaseSpeed, 0);
    // Measured from where it was told to reverse. It still has its forward speed then, so the
    // three seconds have to cover stopping as well as backing up by more than 1.
    const float turned = car->object->Position().x;
    RunFor(3);
    EXPECT_LT((car->object->Position().x - turned) * forward, -1) << flipped;
    Destroy(car->object);
    Frames();
  }
}

TEST_F(HoverTest, AParkedHovercarRidesAlongOnAMovingPlatform) {
  const Ref<PhysicalBehaviour> platform =
      SpawnItem("Steel beam", {0, 0.5f})->GetComponent<PhysicalBehaviour>();
  platform->object->SetLocalScale({3, 1});
  Rigidbody& belt = *platform->rigidbody;
  // Keeps the beam level under the car's weight.
  belt.SetFreezeRotation(true);
  const auto car = Spawn<HovercarBehaviour>("Hovercar", {0, 2});
  RunFor(1.5f);
  for (int frame = 0; frame < 120; ++frame) {
    // Set anew on each frame, since contact with the floor and the car would otherwise slow the
    // beam. Over 120 frames, two seconds, it moves about 2 units, of which the car has to follow
    // at least 0.6.
    belt.SetVelocity({1, 0});
    Frames();
  }
  // It keeps pace against its own damping, and lags behind.
  EXPECT_GT(car->object->Position().x, 0.6f);
  EXPECT_GT(car->PhysicalBehaviour->rigidbody->Velocity().x, 0.4f);
}

TEST_F(HoverTest, AnAntiGravityBoxHangsWhereItIsAndItsChargeSteadiesItFaster) {
  const auto box = Spawn<HoverboxBehaviour>("Anti-gravity box", {0, 4});
  Activate(box->object);
  EXPECT_TRUE(box->Effects->IsActive());
  RunFor(2);
  EXPECT_NEAR(Height(*box), 4, 0.1f);

  // Each step keeps 0.9 of its speed, or 0.9 cubed with a charge of 3.
  const auto speedAfterAStep = [&](float charge) {
    box->Rigidbody->SetVelocity({10, 0});
    box->PhysicalBehaviour->SetCharge(charge);
    FramesLasting(0.02f, 1);
    return box->Rigidbody->Velocity().x;
  };
  EXPECT_NEAR(speedAfterAStep(0), 9, 0.05f);
  EXPECT_NEAR(speedAfterAStep(3), 7.29f, 0.2f);
  box->PhysicalBehaviour->SetCharge(0);
  Activate(box->object);
  EXPECT_FALSE(box->Effects->IsActive());
  RunFor(1);
  EXPECT_LT(Height(*box), 1);
}

TEST_F(HoverTest, TheHeightDialogTakesMetresForEverySelectedThrusterWithinItsRange) {
  const auto first = Spawn<HoverThrusterBehaviour>("Hover thruster", {0, 0.3f});
  const auto second = Spawn<HoverThrusterBehaviour>("Hover thruster", {3, 0.3f});
  // Runs the menu entry of both selected thrusters, yet expects one dialog that serves them
  // together.
  const auto choose = [&] {
    SelectionController::Main->Select(std::vector{first->PhysicalBehaviour, second->PhysicalBehaviour});
    for (Ref<HoverThrusterBehaviour> thruster : {first, second})
      for (const ContextMenuButton& button : thruster->PhysicalBehaviour->ContextMenuOptions->Buttons)
        if (button.Identity == "setHoverThrusterRange") button.Actions.front()();
    Frames(2);
    // ASSERT_EQ returns from the function it stands in, which is why this lambda has to return
    // nothing.
    ASSERT_EQ(FindComponents<DialogBox>().size(), 1u);
  };
  const auto enter = [&](std::string_view metres) {
    FindComponent<DialogBox>()->SetEnteredText(metres);
    Click("Apply");
    Frames(2);
  };
  choose();
  EXPECT_EQ(FindComponent<DialogBox>()->InputField->placeholder->GetText(),
            "Target height in meters from 0.5 m to 10 km");
  // The default of 1.2136364 units is shown as 1, so one metre is 1.2136364 units here, and
  // entering 3 sets about 3.64.
  EXPECT_EQ(FindComponent<DialogBox>()->EnteredText(), "1");
  enter("3");
  EXPECT_NEAR(first->BaseHoverHeight, 3 * 1.2136364f, 1e-4f);
  EXPECT_NEAR(second->BaseHoverHeight, 3 * 1.2136364f, 1e-4f);
  choose();
  // 0.1 metres would be about 0.12 units, which is under the half metre the dialog allows, so the
  // setting ends at MinHeight.
  enter("0.1");
  EXPECT_FLOAT_EQ(first->BaseHoverHeight, HoverThrusterBehaviour::MinHeight);
}

TEST_F(HoverTest, ACopyOfAHoverThrusterKeepsItsHeightAndStaysOn) {
  const auto thruster = Spawn<HoverThrusterBehaviour>("Hover thruster", {0, 0.3f});
  Activate(thruster->object);
  // Takes world units and not metres, and differs from the default, so the copy cannot pass by
  // starting afresh.
  thruster->SetHoverHeight(3);
  const std::vector<Ref<GameObject>> saved{thruster->object};
  // The inner call turns the object into saved states and the outer one builds objects from them,
  // 5 units to the side. The copy is not activated by the test, so being on must come from the
  // saved state.
  const auto copy = ObjectStateConverter::Convert(ObjectStateConverter::Convert(saved, {}), {5, 0})
                        .at(0)
                        ->GetComponent<HoverThrusterBehaviour>();
  Frames();
  EXPECT_TRUE(copy->Activated && copy->Effects->IsPlaying());
  EXPECT_FLOAT_EQ(copy->BaseHoverHeight, 3);
}

/// As a player holds a channel: with a key trigger wired in that colour, and its key held.
class HoverByKeyTest : public ConnectionsTest {
 protected:
  HoverByKeyTest() {
    LookAt({10, 5}, 10);  // clear of the catalog from x = 10 to 25
    Frames(2);
  }
  // Gives the trigger its key and half a second to settle before laying the wire, because the wire
  // starts from where the trigger lies by then.
  void WireKey(std::string_view tool, Key key, Vec2 at, const GameObject& machine) {
    const Ref<GameObject> trigger = SpawnItem("Key trigger", at);
    trigger->GetComponent<KeyTriggerBehaviour>()->KeyCode = key;
    RunFor(0.5f);
    EXPECT_TRUE(Lay<UseWireBehaviour>(tool, trigger->Position(), machine.Position())) << tool;
  }
  static float Height(const Component& machine) { return machine.object->Position().y; }
};

TEST_F(HoverByKeyTest, AKeyWiredInRedRaisesAHoverThrusterWhileHeldAndOneInBlueLowersItToHalfAMetre) {
  using Thruster = HoverThrusterBehaviour;
  const Ref<Thruster> thruster = SpawnItem("Hover thruster", {18, 0.4f})->GetComponent<Thruster>();
  RunFor(0.5f);
  // Far enough off that their wires stay slack: a trigger dragged in below would hold the thruster up.
  WireKey("RedUseWireTool", Key::R, {11.5f, 0.3f}, *thruster->object);
  // The triggers lie 6.5 units to either side of the thruster, and both wires are laid while it is
  // still off and on the floor.
  WireKey("BlueUseWireTool", Key::B, {24.5f, 0.3f}, *thruster->object);
  Activate(thruster->object);
  RunFor(3);
  const float floating = Height(*thruster);
  // Read here and not assumed, so that the checks below measure just the change the key makes.
  const float setting = thruster->BaseHoverHeight;

  SetKey(Key::R, true);
  RunFor(0.5f);
  SetKey(Key::R, false);
  RunFor(0.3f);  // what is still on its way along the wire
  const float raised = thruster->BaseHoverHeight;
  // A held key counts as one pulse followed by a continuous signal: one kHeightStep at the press
  // plus half a second of kHeightRate.
  EXPECT_NEAR(raised, setting + Thruster::kHeightStep + 0.5f * Thruster::kHeightRate, 0.2f);
  RunFor(1);
  // Compared a second later, so a signal that kept coming after the release would show as a higher
  // setting.
  EXPECT_FLOAT_EQ(thruster->BaseHoverHeight, raised) << "it stops with the key";
  EXPECT_GT(Height(*thruster), floating + 1);

  SetKey(Key::B, true);
  RunFor(1.5f);
  SetKey(Key::B, false);
  // Needs no wait for what is still on the wire: the setting is already at its limit, and more
  // blue cannot lower it.
  EXPECT_FLOAT_EQ(thruster->BaseHoverHeight, Thruster::MinHeight);
  RunFor(3);
  EXPECT_LT(Height(*thruster), floating);
  EXPECT_GT(Height(*thruster), 0.4f) << "still afloat";
}

}  // namespace
}  // namespace game
