/*
 * Checks the hoses that join two things and carry liquid, blood flow or readings between them.
 * Some hoses are laid with the player's tool and others are built in code, which allows ends the
 * tool would refuse. What a hose does depends on its ends: plain holders exchange liquid by
 * pressure, a bypass machine drives a beating heart, two living limbs even out their blood flow,
 * and a heart monitor is fed its limb. The tests also delete either end first, since the other
 * must then be let go.
 */
#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/liquids/conduits/blood_wire.h"
#include "bodies/liquids/infinite_liquid_source.h"
#include "bodies/liquids/liquid.h"
#include "bodies/medical/cardiopulmonary_bypass.h"
#include "bodies/medical/heart_monitor.h"
#include "bodies/person/person_behaviour.h"
#include "engine/render/material.h"
#include "engine/render/text/world_text.h"
#include "interaction/connections/connections_test.h"

namespace game {
namespace {

const Symbol kFlow("_Flow");
const Symbol kBloodColor("_BloodColor");

class LiquidConduitTest : public ConnectionsTest {
 protected:
  /// A block that holds liquid, hanging in the air.
  Ref<BloodContainer> Holder(Vec2 position) {
    return Hang("Metal block", position)->object->AddComponent<InspectorLiquidContainer>();
  }
  /// A conduit laid by code, from `a` (its end A) to `b`.
  Ref<BloodWireBehaviour> Join(const PhysicalBehaviour& a, const PhysicalBehaviour& b) {
    const Ref<DistanceJoint> joint = a.object->AddComponent<DistanceJoint>();
    joint->SetConnectedBody(b.rigidbody);
    joint->SetMaxDistanceOnly(true);
    const Ref<BloodWireBehaviour> wire = a.object->AddComponent<BloodWireBehaviour>();
    wire->typedJoint = joint;
    wire->WireMaterial = Load<Material>("Materials/BloodWire");
    wire->WireWidth = 0.07f;
    Frames();
    return wire;
  }
  Ref<CardiopulmonaryBypassMachineBehaviour> Machine(Vec2 position) {
    const Body body = Hang("Metal block", position);
    const auto machine = body->object->AddComponent<CardiopulmonaryBypassMachineBehaviour>();
    machine->PhysicalBehaviour = body;
    machine->StatusText = body->object->AddComponent<WorldText>();
    return machine;
  }
  // Gives the new person half a second to settle before a test joins anything to it.
  PersonBehaviour& Person(std::string_view item = "Human") {
    PersonBehaviour& person = *SpawnItem(item, {0, 1})->GetComponent<PersonBehaviour>();
    RunFor(0.5f);
    return person;
  }
  /// Runs frames up to and including the next physics step.
  void Step() {
    const int before = Time::StepCount();
    while (Time::StepCount() == before) Frames();
  }
};

TEST_F(LiquidConduitTest, LiquidRunsDownThePressureAtTwoUnitsASecondAndTheHoseShowsItsColourAndWay) {
  const Ref<BloodContainer> a = Holder({0, 3});
  const Ref<BloodContainer> b = Holder({3, 3});
  const auto wire = Lay<BloodWireBehaviour>("BloodWireTool", {0, 3}, {3, 3});
  ASSERT_TRUE(wire);
  EXPECT_EQ(wire->containerA, a);
  EXPECT_EQ(wire->containerB, b);
  EXPECT_EQ(wire->WireMaterial, Load<Material>("Materials/BloodWire"));
  EXPECT_TRUE(wire->typedJoint->MaxDistanceOnly());

  const Liquid* const oil = Liquid::GetLiquid("OIL");
  a->AddLiquid(oil, 1);
  RunFor(1);
  EXPECT_GT(b->GetAmount(oil), 0.5f * 0.25f);
  EXPECT_NEAR(a->TotalLiquidAmount() + b->TotalLiquidAmount(), 1, 1e-4f);
  EXPECT_GT(wire->flow, 0);
  EXPECT_GT(wire->color.b, wire->color.r);
  // What the renderer is given is compared with the hose's own flow and colour after a drawn
  // frame.
  Frames(1, true);
  EXPECT_NEAR(wire->lineRenderer->values.GetFloat(kFlow), wire->flow, 1e-6f);
  EXPECT_NEAR(wire->lineRenderer->values.GetColor(kBloodColor).a, wire->color.a, 1e-6f);

  // One step moves at most 0.04, and the pull of the lower end reverses the way it shows.
  a->MeasuredPressure = 0;
  b->MeasuredPressure = 1;
  const float before = b->TotalLiquidAmount(), forwards = wire->flow;
  wire->Transfer(*a, *b, 1, BloodWireBehaviour::TransferRate * Time::kStep);
  EXPECT_NEAR(before - b->TotalLiquidAmount(), 0.04f, 1e-5f);
  const float reversed = wire->flow;
  // The flow shown is eased by 0.04 of the remaining way towards -1 instead of jumping. From 0.5
  // it would go to 0.5 + 0.04 * (-1.5) = 0.44.
  EXPECT_NEAR(reversed, forwards + 0.04f * (-1 - forwards), 1e-6f);
  // With equal pressures neither the liquid nor the flow shown may move.
  a->MeasuredPressure = b->MeasuredPressure = 0.5f;
  wire->Transfer(*a, *b, 1, 0.04f);
  EXPECT_EQ(wire->flow, reversed);
  EXPECT_NEAR(before - b->TotalLiquidAmount(), 0.04f, 1e-5f);

  // A negative amount is an error of the caller and throws. A missing container at one end is
  // allowed, so the last call simply has to return.
  EXPECT_THROW(wire->TransferLiquid(-1, *a, *b, 1), std::invalid_argument);
  EXPECT_THROW(BloodWireBehaviour::AveragePressure(-1, a.Get(), b.Get()), std::invalid_argument);
  BloodWireBehaviour::AveragePressure(0.5f, a.Get(), b.Get());
  BloodWireBehaviour::AveragePressure(0.5f, a.Get(), nullptr);
}

TEST_F(LiquidConduitTest, AConduitNeedsAThingAtEachEndAndOneOnItselfStaysMagenta) {
  Holder({0, 3});
  EXPECT_FALSE(Lay<BloodWireBehaviour>("BloodWireTool", {0, 3}, {3, 5}));
  EXPECT_FALSE(Lay<BloodWireBehaviour>("BloodWireTool", {3, 5}, {0, 3}));
  // Both ends lie on the same block here, which the tool refuses just like an end in empty air.
  EXPECT_FALSE(Lay<BloodWireBehaviour>("BloodWireTool", {-0.1f, 3}, {0.1f, 3}));
  EXPECT_EQ(Count<BloodWireBehaviour>(), 0);

  const Body block = Hang("Metal block", {3, 3});
  // Built in code, the hose can join a block to itself. The block holds no liquid, so no container
  // is found and the colour stays magenta.
  const auto wire = Join(*block, *block);
  Frames(3, true);
  EXPECT_FALSE(wire->containerA);
  EXPECT_FALSE(wire->AreBothLimbs);
  const Color shown = wire->lineRenderer->values.GetColor(kBloodColor);
  EXPECT_EQ(shown, (Color{1, 0, 1, 1}));
}

TEST_F(LiquidConduitTest, ABypassMachineCountsOnlyBeatingHeartsAndLetsGoOfADeletedOne) {
  const auto machine = Machine({4, 3});
  PersonBehaviour& person = Person();
  LimbBehaviour& chest = *person.Limbs[1];
  ASSERT_TRUE(chest.CirculationBehaviour->WasInitiallyPumping);

  const auto wire = Join(*machine->PhysicalBehaviour, *chest.PhysicalBehaviour);
  EXPECT_TRUE(wire->IsCardiopulmonaryBypassWire);
  EXPECT_EQ(machine->ValidConnectionCount, 1);
  EXPECT_EQ(machine->StatusText->GetText(), "<color=green>Active</color>");
  machine->Activated = true;
  machine->PressureIntensity = 3;
  // Emptied on purpose, so the oxygen found two frames later must have come from the machine.
  person.OxygenLevel = 0;
  Frames(2);
  EXPECT_EQ(chest.CirculationBehaviour->ArtificialHeartbeat, 70);
  EXPECT_EQ(chest.CirculationBehaviour->BloodFlow, 1);
  EXPECT_GE(person.OxygenLevel, 0.5f);

  // The limb goes first; the machine still counts one conduit less, and nothing is logged.
  Destroy(person.object);
  Frames(3);
  EXPECT_FALSE(wire);
  EXPECT_EQ(machine->ValidConnectionCount, 0);

  // Each row names the item to spawn, the index of the limb to join and the message expected. An
  // empty name stands for a plain block instead of a person.
  const std::tuple<std::string_view, int, const char*> refusals[] = {
      {"Human", 10, "<color=red>NO HEART DETECTED</color>"},
      {"Android", 1, "<color=red>ARTIFICIAL</color>"},
      {"", 0, "<color=red>INORGANIC</color>"},
  };
  for (const auto& [item, part, reason] : refusals) {
    const Body other =
        item.empty() ? Hang("Metal block", {1, 3}) : Person(item).Limbs[part]->PhysicalBehaviour;
    Join(*machine->PhysicalBehaviour, *other);
    EXPECT_EQ(machine->ValidConnectionCount, 0) << reason;
    EXPECT_EQ(machine->StatusText->GetText(), reason);
    // The reason for a refusal is shown for about three seconds and then gives way to the idle
    // text.
    RunFor(3.1f);
    EXPECT_EQ(machine->StatusText->GetText(), "Inactive") << reason;
  }

  // The machine goes first, under a conduit laid from the heart: the heart no longer beats for it.
  CirculationBehaviour& heart = *Person().Limbs[1]->CirculationBehaviour;
  Join(*heart.Limb->PhysicalBehaviour, *machine->PhysicalBehaviour);
  Frames(2);
  EXPECT_EQ(heart.ArtificialHeartbeat, 70);
  // The heart was given its 70 beats by the machine, so they have to be taken back when the
  // machine disappears.
  Destroy(machine->object);
  Frames(3);
  EXPECT_EQ(heart.ArtificialHeartbeat, 0);
}

TEST_F(LiquidConduitTest, OnlyBetweenTwoLivingLimbsDoesTheBloodFlowEvenOut) {
  for (const std::string_view other : {"Human", "Android"}) {
    PersonBehaviour& still = *SpawnItem("Human", {-0.7f, 1})->GetComponent<PersonBehaviour>();
    PersonBehaviour& beating = *SpawnItem(other, {0.7f, 1})->GetComponent<PersonBehaviour>();
    RunFor(0.5f);
    CirculationBehaviour& stopped = *still.Limbs[1]->CirculationBehaviour;
    // With its own pump off and its flow at zero, any flow the chest regains must have come
    // through the hose.
    stopped.IsPump = false;
    stopped.BloodFlow = 0;
    const auto wire = Join(*still.Limbs[1]->PhysicalBehaviour, *beating.Limbs[1]->PhysicalBehaviour);
    EXPECT_EQ(wire->AreBothLimbs, other == "Human") << other;
    RunFor(1);
    if (other == "Human")
      EXPECT_GT(stopped.BloodFlow, 0.3f);
    else
      EXPECT_EQ(stopped.BloodFlow, 0);
    // Both people go before the next round, which spawns another pair in the same places.
    Destroy(still.object);
    Destroy(beating.object);
    Frames(2);
  }
}

TEST_F(LiquidConduitTest, AHeartMonitorIsFedItsLimbUntilTheLimbGoes) {
  const Body box = Hang("Metal block", {4, 3});
  const auto monitor = box->object->AddComponent<HeartMonitorBehaviour>();
  PersonBehaviour& person = Person();
  LimbBehaviour& head = *person.Limbs[0];
  const auto wire = Join(*box, *head.PhysicalBehaviour);
  // The monitor is fed during the physics step, so waiting for frames alone might check too early.
  Step();
  EXPECT_TRUE(wire->IsHeartRateWire);
  EXPECT_TRUE(monitor->IsConnected);
  EXPECT_EQ(monitor->ConnectedLimb, Ref<LimbBehaviour>(&head));

  // The first step after the limb falls apart drops it, and the hose goes with it.
  head.PhysicalBehaviour->isDisintegrated = true;
  Step();
  EXPECT_FALSE(monitor->IsConnected);
  Frames(2);
  EXPECT_FALSE(wire);

  // A deleted limb counts as torn away.
  const auto again = Join(*box, *person.Limbs[1]->PhysicalBehaviour);
  Step();
  EXPECT_TRUE(monitor->IsConnected);
  Destroy(person.object);
  Frames(3);
  EXPECT_FALSE(again);
  EXPECT_FALSE(monitor->IsConnected);

  // To an android it feeds nothing.
  PersonBehaviour& android = Person("Android");
  const auto artificial = Join(*box, *android.Limbs[0]->PhysicalBehaviour);
  Step();
  EXPECT_FALSE(artificial->IsHeartRateWire);
  EXPECT_FALSE(monitor->IsConnected);
}

}  // namespace
}  // namespace game
