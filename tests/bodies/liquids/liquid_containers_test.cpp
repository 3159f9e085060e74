/*
 * Hangs valves, tanks, flasks and canisters in a running scene, works them as a player would, then
 * lets time pass and checks what they hold, show and sound like. Input arrives by three roads:
 * context menu actions, activation signals on a colour channel, and direct calls or messages such
 * as a shot. Amounts change only as frames run, so most checks follow a wait, and tolerances allow
 * for a few steps of draining. Several tests paste a copy and look at it separately, to prove that
 * state survives copying. A second fixture repeats the leaking under water, where the effects
 * differ.
 */
#include "bodies/blood/droplet_emitter.h"
#include "bodies/liquids/containers/blood_tank.h"
#include "bodies/liquids/containers/container_leaks.h"
#include "bodies/liquids/containers/flask.h"
#include "bodies/liquids/containers/liquid_canister.h"
#include "bodies/liquids/containers/liquid_container_controller.h"
#include "bodies/liquids/containers/valve.h"
#include "bodies/liquids/infinite_liquid_source.h"
#include "bodies/liquids/liquid.h"
#include "core/messages.h"
#include "core/physical/stabbing.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/text/world_text.h"
#include "interaction/connections/connections_test.h"
#include "interaction/context_menu/context_menu_options.h"
#include "machines/signals/activation_propagation.h"
#include "support/allocations.h"
#include "weapons/ballistics/shot.h"

namespace game {
namespace {

class LiquidContainersTest : public ConnectionsTest {
 protected:
  template <class T>
  Ref<T> HangItem(std::string_view item, Vec2 position) {
    return Hang(item, position)->object->template GetComponent<T>();
  }
  // Evaluates the condition of the first button with this identity, as the menu would to decide
  // whether to show it. An identity that no button has also reads as not offered.
  static bool Offers(Ref<Component> on, std::string_view identity) {
    for (const ContextMenuButton& button : PhysicalBehaviour::Of(on->object)->ContextMenuOptions->Buttons)
      if (button.Identity == identity) return button.Condition();
    return false;
  }
  // Runs the first action of the matching button without asking its condition, so a test that
  // cares whether the choice is on offer must call Offers itself. A missing button marks the test
  // as failed but does not stop it.
  static void Choose(Ref<Component> on, std::string_view identity) {
    for (const ContextMenuButton& button : PhysicalBehaviour::Of(on->object)->ContextMenuOptions->Buttons)
      if (button.Identity == identity) return button.Actions.front()();
    ADD_FAILURE() << "no offer " << identity;
  }
  // Sends the signal as if it came over a wire of that colour. The signal is handed out by
  // reference, so its channel is set on each call rather than taken as found.
  static void Use(Ref<Component> on, uint16_t channel) {
    ActivationPropagation& signal = ActivationPropagation::Plain();
    signal.Channel = channel;
    on->object->Send<msg::Use>(signal);
  }
  static const Liquid* Kind(std::string_view id) { return Liquid::GetLiquid(id); }
};

TEST(CanisterText, ReadsLitresInSinglePrecisionAndNamesOneLiquidOrAMixture) {
  // The line break and the tags in this name test the escaping: the break must come out as a
  // space, and the tags must stay literal inside noparse.
  Liquid blood({1, 0, 0}, "Human blood"), acid({0, 1, 0}, "Acid\n<b>strong</b>");
  using Entries = BloodContainer::Entries;
  const auto of = [](std::initializer_list<std::pair<const Liquid*, float>> parts) {
    Entries entries;
    for (const auto& [liquid, amount] : parts) entries.push_back({liquid, BloodContainer::RefFloat(amount)});
    return entries;
  };
  // A capacity of 70 units reads as 25 litres, so a litre is 2.8 units, and a part of a litre
  // counts as a whole one: 30 units are 10.7 litres, shown as 11, and 0.1 units still show 1. The
  // 14 units are exactly 5 litres. As a float, 14 / 70 is slightly more than 0.2, so multiplying
  // by 25 in double precision and rounding up would show 6.
  const std::tuple<Entries, float, float, std::string> cases[] = {
      {of({{&blood, 30}}), 30, 70, "<i><noparse>Human blood</noparse></i>\n11L / 25L"},
      {of({{&blood, 0.1f}}), 0.1f, 70, "<i><noparse>Human blood</noparse></i>\n1L / 25L"},
      {of({{&blood, 70}}), 70, 70, "<i><noparse>Human blood</noparse></i>\n25L / 25L"},
      {of({{&blood, 1}, {&acid, 1}}), 2, 70, "<i>Mixture</i>\n1L / 25L"},
      {of({{&acid, 14}}), 14, 70, "<i><noparse>Acid <b>strong</b></noparse></i>\n5L / 25L"},
      {of({}), 0, 70, "<i>(empty)</i>"},
  };
  for (const auto& [entries, total, capacity, text] : cases)
    EXPECT_EQ(LiquidCanisterBehaviour::FormatContents(entries, total, capacity), text) << total;
}

TEST_F(LiquidContainersTest, AValveLetsLiquidAndPressureThroughOnlyWhenMoreThanHalfOpen) {
  const auto valve = HangItem<ValveBehaviour>("Valve", {0, 3});
  const auto pressure = HangItem<LiquidPressureValveBehaviour>("Pressure valve", {3, 3});
  // The threshold is strict: 0.5 has an exact float value and still counts as shut, while 0.51 is
  // open. The pressure valve passes no liquid at any of these positions, which is what sets it
  // apart from the plain valve.
  const std::tuple<float, bool, bool, bool> cases[] = {
      // position, valve passes liquid, valve passes pressure, pressure valve passes pressure
      {0, false, false, false},
      {0.5f, false, false, false},
      {0.51f, true, true, true},
      {1, true, true, true},
  };
  for (const auto& [position, liquid, push, pushed] : cases) {
    // Writing the position directly skips the turning, so the answers can be read without running
    // a frame.
    valve->ValvePosition = pressure->ValvePosition = position;
    EXPECT_EQ(valve->AllowsTransfer(), liquid) << position;
    EXPECT_EQ(valve->AllowPressureTransfer(), push) << position;
    EXPECT_FALSE(pressure->AllowsTransfer()) << position;
    EXPECT_EQ(pressure->AllowPressureTransfer(), pushed) << position;
  }
  valve->ValvePosition = pressure->ValvePosition = 0;
}

TEST_F(LiquidContainersTest, AValveTurnsAllTheWayAndANewTurnStopsTheOneUnderWay) {
  const auto valve = HangItem<ValveBehaviour>("Valve", {0, 3});
  const Ref<GameObject> handle = valve->ValveTransform;
  // Green flips the target, so from shut it opens the valve. Blue shuts it and Red opens it,
  // whichever way it stood.
  Use(valve, ActivationPropagation::Green);
  EXPECT_TRUE(valve->LastTarget);
  RunFor(0.5f);
  EXPECT_EQ(valve->ValvePosition, 1);
  EXPECT_NEAR(handle->LocalRotation(), 90, 1e-3f);
  EXPECT_EQ(TakeSounds("ValveTurn").size(), 1u);

  // Shut it, and open it again half way through: that turn ends open, and nothing is left turning.
  Use(valve, ActivationPropagation::Blue);
  Frames(5);
  const float halfway = valve->ValvePosition;
  // Below 1 shows that the shutting turn has really begun, so that the next signal has something
  // to interrupt.
  EXPECT_LT(halfway, 1);
  Use(valve, ActivationPropagation::Red);
  RunFor(0.5f);
  EXPECT_EQ(valve->ValvePosition, 1);
  // A shutting turn left running would go on moving the valve after the opening one had finished,
  // so the position is checked again after a further wait.
  RunFor(0.5f);
  EXPECT_EQ(valve->ValvePosition, 1);
  // Two flips with no frame between them: the first aims at shut, the second at open again. The
  // valve must end where the last signal sent it.
  Use(valve, ActivationPropagation::Green);
  Use(valve, ActivationPropagation::Green);
  RunFor(0.6f);
  EXPECT_EQ(valve->ValvePosition, 1);
  EXPECT_TRUE(valve->LastTarget);
}

TEST_F(LiquidContainersTest, ATankChangesModeByChannelPushesOrPullsAndDrainsOneUnitASecond) {
  const auto tank = HangItem<BloodTankBehaviour>("Liquid tank", {0, 3});
  EXPECT_EQ(tank->ModeDisplay->GetText(), "IDLE");
  // The mode that a tank is already in is not offered.
  EXPECT_FALSE(Offers(tank, "setToIdle"));
  // Taking sounds also removes them from the record, so this discards what was heard while the
  // tank was being hung.
  TakeSounds("");
  Choose(tank, "setToPush");
  EXPECT_EQ(TakeSounds("LiquidTankValve").size(), 1u) << "its valve is heard";
  EXPECT_EQ(tank->Mode, BloodTankBehaviour::TankMode::Push);
  EXPECT_EQ(tank->Pressure(), BloodContainer::PressureDirection::Push);
  Use(tank, ActivationPropagation::Red);
  EXPECT_EQ(tank->Mode, BloodTankBehaviour::TankMode::Drain);
  // Draining still pulls on whatever is connected; only the Push mode reports an outward pressure.
  EXPECT_EQ(tank->Pressure(), BloodContainer::PressureDirection::Pull);
  EXPECT_EQ(tank->ModeDisplay->GetText(), "DRAIN");
  Use(tank, ActivationPropagation::Blue);
  EXPECT_EQ(tank->Mode, BloodTankBehaviour::TankMode::Push);
  Use(tank, ActivationPropagation::Green);
  EXPECT_EQ(tank->Mode, BloodTankBehaviour::TankMode::Pull);
  // One for each of the Red, Blue and Green signals, since the sound of the menu choice was taken
  // above.
  EXPECT_EQ(TakeSounds("LiquidTankValve").size(), 3u);

  // It holds 14 units at most, and drains a unit a second, heard pouring while anything comes out.
  EXPECT_NEAR(tank->AddLiquid(Kind("BLOOD"), 20), 14, 1e-5f);
  EXPECT_FALSE(tank->DrainAudio->IsPlaying());
  Choose(tank, "setToDrain");
  RunFor(1);
  // 14 - 1 = 13 after a second. At 60 frames a second a frame drains about 0.017, so the tolerance
  // allows for roughly three frames.
  EXPECT_NEAR(tank->TotalLiquidAmount(), 13, 0.05f);
  EXPECT_TRUE(tank->BloodDrainParticles->IsPlaying());
  EXPECT_TRUE(tank->DrainAudio->IsPlaying());
  // No frame runs before the next two checks: leaving the mode must itself stop the particles and
  // the sound.
  Choose(tank, "setToIdle");
  EXPECT_FALSE(tank->BloodDrainParticles->IsPlaying());
  EXPECT_FALSE(tank->DrainAudio->IsPlaying());
  RunFor(1);
  EXPECT_NEAR(tank->TotalLiquidAmount(), 13, 0.05f);

  Choose(tank, "setToDrain");
  Frames(2);
  EXPECT_TRUE(tank->DrainAudio->IsPlaying());
  // More than the roughly 13 units left, so the tank is emptied while its mode stays Drain. The
  // sound must therefore follow the contents as well as the mode.
  tank->Drain(14);
  Frames(2);
  EXPECT_FALSE(tank->DrainAudio->IsPlaying()) << "an empty tank pours nothing";
}

TEST_F(LiquidContainersTest, ADrainingTanksSprayFillsWhatItLandsOnWithoutTakingMoreFromTheTank) {
  const auto tank = HangItem<BloodTankBehaviour>("Liquid tank", {0, 3});
  // Below the tank and to its right, in the path of the spray.
  const auto canister = HangItem<LiquidCanisterBehaviour>("Canister", {1.8f, 1.5f});
  tank->AddLiquid(Kind("OIL"), 14);
  Choose(tank, "setToDrain");
  RunFor(2);
  // 14 - 2 = 12, the same loss as with nothing underneath: what the canister gains is not charged
  // to the tank a second time.
  EXPECT_NEAR(tank->TotalLiquidAmount(), 12, 0.05f);
  EXPECT_GT(canister->GetAmount(Kind("OIL")), 0.5f);
}

TEST_F(LiquidContainersTest, AFlaskIsFilledOnceAndAHalfUsedCopyIsNotRefilled) {
  const Body body = Hang("Flask of tritium", {0, 3});
  const auto flask = body->object->GetComponent<FlaskBehaviour>();
  EXPECT_NEAR(flask->GetAmount(Kind("TRITIUM")), 2.8f, 1e-5f);
  // Already cleared once the flask has been hung. The copy made below carries the cleared flag,
  // which is why it is not filled again.
  EXPECT_FALSE(flask->NewlySpawned);
  Frames(2);
  EXPECT_NEAR(flask->LiquidContainer->FillPercentage, 1, 1e-5f);
  EXPECT_EQ(flask->LiquidContainer->Color(), flask->GetComputedColor());

  flask->Drain(1.4f);
  CopyAndPaste({body}, {2, 0});
  const auto flasks = FindComponents<FlaskBehaviour>();
  ASSERT_EQ(flasks.size(), 2u);
  Frames(3);
  // The second flask found is the copy. A refill would have brought it back to 2.8.
  EXPECT_NEAR(flasks[1]->TotalLiquidAmount(), 1.4f, 1e-4f);

  // Hung only now, so that it does not upset the count of two flasks above.
  const auto empty = HangItem<FlaskBehaviour>("Empty flask", {4, 3});
  EXPECT_EQ(empty->TotalLiquidAmount(), 0);
  EXPECT_EQ(empty->LiquidContainer->FillPercentage, 0);
}

TEST_F(LiquidContainersTest, AShotCanisterLeaksUntilRepairedAndACopyKeepsItsContentsAndHoles) {
  const auto canister = HangItem<LiquidCanisterBehaviour>("Canister", {0, 3});
  const auto leaks = canister->object->GetComponent<LiquidContainerLeakingBehaviour>();
  canister->AddLiquid(Kind("OIL"), 30);
  Frames(2);
  EXPECT_EQ(canister->Text->GetText(), "<i><noparse>Oil</noparse></i>\n11L / 25L");
  EXPECT_FALSE(Offers(leaks, "repairLiquidHoles"));

  canister->object->Send<msg::Shot>(
      {.normal = {-1, 0}, .point = canister->object->Position() - Vec2(0.34f, 0), .damage = 10});
  ASSERT_EQ(leaks->Holes().size(), 1u);
  // In this test damage 10 makes a hole of intensity 5, and that intensity drains 0.025 at a time.
  EXPECT_EQ(leaks->Holes()[0].Intensity, 5);
  const auto hole = canister->object->GetComponentInChildren<LiquidContainerHoleBehaviour>();
  ASSERT_TRUE(hole);
  EXPECT_NEAR(hole->DrainRate, 0.025f, 1e-6f);
  EXPECT_TRUE(Offers(leaks, "repairLiquidHoles"));
  const float before = canister->TotalLiquidAmount();
  RunFor(1);
  // Fifty drains of 0.025 in a second make 1.25 units. The tolerance is a little more than one
  // drain, in case the second begins or ends on a step.
  EXPECT_NEAR(before - canister->TotalLiquidAmount(), 50 * 0.025f, 0.03f);

  // A copy has the same contents and a hole of its own.
  CopyAndPaste({PhysicalBehaviour::Of(canister->object)}, {2, 0});
  const auto copies = FindComponents<LiquidContainerLeakingBehaviour>();
  ASSERT_EQ(copies.size(), 2u);
  Frames(2);
  // Exactly one hole, both in the list and among the children. If the hole object were copied and
  // also rebuilt from the saved list, there would be two.
  EXPECT_EQ(copies[1]->Holes().size(), 1u);
  EXPECT_TRUE(copies[1]->SerialisableHoles.empty());
  EXPECT_EQ(copies[1]->object->GetComponentsInChildren<LiquidContainerHoleBehaviour>().size(), 1u);
  EXPECT_GT(copies[1]->object->GetComponent<LiquidCanisterBehaviour>()->TotalLiquidAmount(), 20);

  Choose(leaks, "repairLiquidHoles");
  Frames(2);
  EXPECT_FALSE(leaks->HasHoles);
  // The reference turns false when its object is destroyed, so repairing must remove the hole
  // itself and not merely clear the list.
  EXPECT_FALSE(hole);
  const float repaired = canister->TotalLiquidAmount();
  RunFor(0.5f);
  // Exact equality is meant: not even one small drain may happen after the repair.
  EXPECT_EQ(canister->TotalLiquidAmount(), repaired);

  // A blade that makes no wound makes no hole, and too small a hole is refused.
  const Body knife = Hang("Knife", {4, 3});
  knife->StabCausesWound = false;
  leaks->Unstabbed({.stabber = knife,
                    .victim = PhysicalBehaviour::Of(canister->object),
                    .normal = {1, 0},
                    .point = canister->object->Position()});
  EXPECT_TRUE(leaks->Holes().empty());
  // An intensity of 0.05 is refused with a logged error, and the list of holes stays as it was.
  leaks->CreateHole({}, {1, 0}, 0.05f);
  ExpectLoggedError("Attempt to create drain hole with intensity 0.05");
  EXPECT_TRUE(leaks->Holes().empty());
}

TEST_F(LiquidContainersTest, TheFillSloshesOnlyWhenPartlyFullAndLoudestWhenHalfFull) {
  const auto flask = HangItem<FlaskBehaviour>("Empty flask", {0, 3});
  LiquidContainerController& fill = *flask->LiquidContainer;
  // The factors fit (4x(1 - x)) cubed, where x is the level. At 0.25 that is 0.75 cubed, or
  // 0.421875; at 0.5 it is 1, and at either end it is 0.
  const std::tuple<float, float> volumes[] = {{0, 0}, {0.25f, 0.421875f}, {0.5f, 1}, {1, 0}};
  for (const auto& [level, factor] : volumes) {
    fill.FillPercentage = level;
    EXPECT_NEAR(fill.TransformSoundVolume(1), factor, 1e-5f) << level;
  }

  // Empty, it stays silent however it is shaken; half full, it sloshes.
  const Body body = PhysicalBehaviour::Of(flask->object);
  // Reverses the velocity on each of 30 frames, from -3 to 3 and back, and returns the volume
  // reached at the end.
  const auto shake = [&] {
    for (int i = 0; i < 30; ++i) {
      body->rigidbody->SetVelocity({i % 2 ? 3.f : -3.f, 0});
      Frames();
    }
    return fill.SloshingSource->volume;
  };
  EXPECT_TRUE(fill.NoNeedToSimulate());
  EXPECT_EQ(shake(), 0);
  // Half of the 2.8 units that fill a flask, the level at which sloshing is loudest. The frame
  // after it lets the controller take up the new amount.
  flask->AddLiquid(Kind("BLOOD"), 1.4f);
  Frames();
  EXPECT_FALSE(fill.NoNeedToSimulate());
  EXPECT_GT(shake(), 0.01f);
  // The physics step is called directly, so that nothing else in a frame is measured, and after
  // the shaking, so that the liquid is already in motion.
  EXPECT_EQ(AllocationsIn([&] {
              for (int i = 0; i < 5; ++i) fill.OnPhysicsStep();
            }),
            0u);
}

TEST_F(LiquidContainersTest, ACopyKeepsTheValvesPositionAndTheTanksMode) {
  const Body valveBody = Hang("Valve", {0, 3});
  const Body tankBody = Hang("Liquid tank", {2, 3});
  const auto valve = valveBody->object->GetComponent<ValveBehaviour>();
  Use(valve, ActivationPropagation::Red);
  Choose(tankBody->object->GetComponent<BloodTankBehaviour>(), "setToPush");
  // Lets the valve finish its turn, so that the copy is made from a fully open one.
  RunFor(0.5f);
  CopyAndPaste({valveBody, tankBody}, {0, 2});
  Frames(2);
  const auto valves = FindComponents<ValveBehaviour>();
  const auto tanks = FindComponents<BloodTankBehaviour>();
  ASSERT_EQ(valves.size(), 2u);
  ASSERT_EQ(tanks.size(), 2u);
  EXPECT_EQ(valves[1]->ValvePosition, 1);
  EXPECT_TRUE(valves[1]->AllowsTransfer());
  // The handle must match the restored position, though the copy was never sent a signal.
  EXPECT_NEAR(valves[1]->ValveTransform->LocalRotation(), 90, 1e-3f);
  EXPECT_EQ(tanks[1]->Mode, BloodTankBehaviour::TankMode::Push);
  EXPECT_EQ(tanks[1]->ModeDisplay->GetText(), "PUSH");
}

// On the sea map, water fills x = -2 to 316 up to y = 2.5.
class LiquidUnderWaterTest : public EngineTest {
 protected:
  LiquidUnderWaterTest() : EngineTest({.start = playtest::Start::Sandbox, .map = "Sea"}) {
    // Points the view at the stretch of water where the test sinks its containers.
    LookAt({40, 0}, 5);
  }

  template <class T>
  Ref<T> Sunk(std::string_view item, Vec2 position) {
    const Ref<GameObject> spawned = SpawnItem(item, position);
    Frames();
    // Without weight the item stays at the depth where it was put instead of sinking during the
    // test.
    PhysicalBehaviour::Of(spawned)->MakeWeightless();
    return spawned->GetComponent<T>();
  }
};

TEST_F(LiquidUnderWaterTest, UnderWaterADrainingTankAndAHoleLeakAsACloudAndSprayNothing) {
  const auto tank = Sunk<BloodTankBehaviour>("Liquid tank", {40, -1});
  const auto canister = Sunk<LiquidContainerLeakingBehaviour>("Canister", {43, -1});
  tank->AddLiquid(Liquid::GetLiquid("BLOOD"), 10);
  canister->Source->AddLiquid(Liquid::GetLiquid("BLOOD"), 10);
  canister->CreateHole({0.34f, 0}, {1, 0}, 5);
  tank->Mode = BloodTankBehaviour::TankMode::Drain;
  // The mode was written directly rather than chosen from the menu, so this call applies it.
  tank->UpdateActivation();
  RunFor(1);

  EXPECT_TRUE(tank->WaterPuffParticles->IsPlaying());
  EXPECT_FALSE(tank->BloodDrainParticles->IsPlaying());
  EXPECT_EQ(tank->PhysicalParticles->SpawningChance, 0);
  // Only the look changes under water: the tank still loses one unit a second, 10 - 1 = 9.
  EXPECT_NEAR(tank->TotalLiquidAmount(), 9, 0.05f);

  const auto hole = canister->object->GetComponentInChildren<LiquidContainerHoleBehaviour>();
  EXPECT_TRUE(hole->WaterPuffParticles->IsPlaying());
  EXPECT_FALSE(hole->LiquidParticles->IsPlaying());
  // A hole of intensity 5 loses about 1.25 units a second, as in the test of the shot canister, so
  // more than 1 must be gone.
  EXPECT_LT(canister->Source->TotalLiquidAmount(), 10 - 1);
}

}  // namespace
}  // namespace game
