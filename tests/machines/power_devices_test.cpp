/*
 * Runs power devices through signals, shots, wires and charges set by hand, and checks the charge,
 * readings, light and sound that come out. Many of the devices hang without gravity, fetched from
 * their item by component type, and their body is then reached through the device. Charge is the
 * state they share: it fades by itself, so a test that wants a steady reading sets it again before
 * each frame, and what a device makes of it is mostly read after frames have run.
 */
#include <algorithm>
#include <tuple>

#include "core/messages.h"
#include "engine/audio/audio.h"
#include "engine/physics/joint.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text/world_text.h"
#include "interaction/connections/connections_test.h"
#include "interaction/connections/wires/energy_wire.h"
#include "interaction/tools/user_activation.h"
#include "machines/damage/damagable_machinery.h"
#include "machines/power/antenna.h"
#include "machines/power/charge_devices.h"
#include "machines/power/gauges.h"
#include "machines/power/generator.h"
#include "machines/signals/activation_propagation.h"
#include "state/object_state_converter.h"
#include "weapons/ballistics/shot.h"
#include "weapons/firearms/machine_gun.h"

namespace game {
namespace {

class PowerDevicesTest : public ConnectionsTest {
 protected:
  template <class Device>
  Ref<Device> Spawn(std::string_view item, Vec2 position) {
    return Hang(item, position)->object->template GetComponent<Device>();
  }
  // Texts come in the order in which the labels are found under the gauge's centre, so comparing
  // them with a list checks their order too.
  static std::vector<std::string> Labels(const GaugeBehaviour& gauge) {
    std::vector<std::string> texts;
    for (Ref<WorldText> label : gauge.GaugeCenter->GetComponentsInChildren<WorldText>())
      texts.push_back(label->GetText());
    return texts;
  }
};

TEST_F(PowerDevicesTest, AGeneratorWarmsUpToItsChargeAndHoldsItWhileOn) {
  const auto generator = Spawn<GeneratorBehaviour>("Generator", {0, 3});
  const Body body = generator->physicalBehaviour;
  Activate(body->object);
  EXPECT_TRUE(generator->Activated && generator->generatorAudioSource->IsPlaying());
  const float start = Time::Now();
  EXPECT_TRUE(RunUntil([&] { return body->Charge() >= 99.9f; }, 3));
  EXPECT_NEAR(Time::Now() - start, 1.7f, 0.15f);
  RunFor(0.5f);
  EXPECT_GE(body->Charge(), 100);
  // Four times its own level: a running generator tops its charge up but does not pull a higher
  // one straight down to 100.
  body->SetCharge(400);
  Frames();
  EXPECT_GT(body->Charge(), 300);
  EXPECT_GT(body->Temperature, 20);

  // Switched off, its charge fades by itself; a battery's drops at once.
  Activate(body->object);
  Frames(5);
  EXPECT_FALSE(generator->particles->IsPlaying());
  EXPECT_GT(body->Charge(), 10);
  const auto battery = Spawn<GeneratorBehaviour>("Battery", {3, 3});
  const Ref<SpriteRenderer> glow =
      battery->object->GetComponentInChildren<BatteryGlow>()->object->GetComponent<SpriteRenderer>();
  TakeSounds("");
  Activate(battery->object);
  Frames();
  // One frame is enough for the battery, which has no warm-up, so the charge is compared exactly.
  EXPECT_EQ(battery->physicalBehaviour->Charge(), battery->TargetCharge);
  EXPECT_EQ(glow->color.a, 1);
  Activate(battery->object);
  Frames();
  EXPECT_EQ(battery->physicalBehaviour->Charge(), 0);
  EXPECT_EQ(glow->color.a, 0);
  EXPECT_EQ(TakeSounds("BatterySwitch").size(), 2u) << "its switch is heard both ways";
}

TEST_F(PowerDevicesTest, AHeavyGeneratorRunsOnThoughItsOwnChargeHeatsItFarPastWhatBreaksMachines) {
  const auto generator = Spawn<GeneratorBehaviour>("Heavy generator", {0, 3});
  Activate(generator->object);
  RunFor(12);
  EXPECT_GT(generator->physicalBehaviour->Temperature, 800);
  EXPECT_TRUE(generator->Activated);
  EXPECT_FALSE(generator->object->GetComponent<DamagableMachineryBehaviour>()->Destroyed);
}

TEST_F(PowerDevicesTest, AGeneratorSpeedsUpTheMachineGunThatItIsWiredTo) {
  // On their feet, so that the gun's kick does not turn it on the generator.
  const Ref<GameObject> generator = SpawnItem("Generator", {0, 0.6f});
  const Body gun = SpawnItem("Mounted machine gun", {4, 0.5f})->GetComponent<PhysicalBehaviour>();
  RunFor(1);
  ASSERT_TRUE(Lay<EnergyWireBehaviour>("EnergyWireTool", generator->Position(),
                                       gun->object->Position() + Vec2(-0.3f, 0.37f)));
  int shots = 0;
  gun->object->GetComponent<MachineGunBehaviour>()->BallisticsEmitter.OnTracerCreation.Add(nullptr,
                                                                                           [&] { ++shots; });
  Activate(generator);
  RunFor(2.5f);
  EXPECT_GT(gun->Charge(), 40);
  ActivateByUser(*gun);
  // The condition is false at every poll, so this runs for the full 2 seconds and sends a held use
  // each time; 20 shots a second then make 40.
  RunUntil([&] { return ActivateContinuouslyByUser(*gun), false; }, 2);
  EXPECT_NEAR(shots, 40, 3);  // 20 a second, four times as fast as it fires uncharged
}

TEST_F(PowerDevicesTest, AGeneratorShotToPiecesStopsAndCanBeStartedAgainOnceRepaired) {
  const auto generator = Spawn<GeneratorBehaviour>("Generator", {0, 3});
  const auto damage = generator->object->GetComponent<DamagableMachineryBehaviour>();
  Activate(generator->object);
  RunFor(1);
  // Ends at the first shot that breaks it; the limit of 50 keeps the test finite if none does.
  for (int shot = 0; shot < 50 && !damage->Destroyed; ++shot)
    generator->object->Send<msg::Shot>({kUp, generator->object->Position(), 10, true, {}});
  Frames();
  EXPECT_TRUE(damage->Destroyed);
  EXPECT_FALSE(generator->Activated || generator->generatorAudioSource->IsPlaying());
  Activate(generator->object);
  EXPECT_FALSE(generator->Activated);

  generator->object->Send<msg::Repair>();
  Frames();
  // Repair leaves it off, so it takes a new signal to start, and 2 seconds cover the warm-up of
  // about 1.7.
  Activate(generator->object);
  RunFor(2);
  EXPECT_GE(generator->physicalBehaviour->Charge(), 100);
}

TEST_F(PowerDevicesTest, TheResistorsHandleSetsWhatEnergyWiresSeeOfItsCharge) {
  for (const bool flipped : {false, true}) {
    const Ref<GameObject> item = SpawnItem("Variable resistor", {flipped ? 3.f : 0.f, 0.3f}, flipped);
    RunFor(0.5f);
    const auto resistor = item->GetComponent<ResistorBehaviour>();
    const Body body = resistor->PhysicalBehaviour;
    const Ref<HingeJoint> handle = resistor->HandleJoint;
    // The value is the share that a wire lets through: at 1, the resting place, a gauge is fed in
    // full, and with the handle half way it gets half, as the wired test further down shows.
    EXPECT_EQ(body->EnergyWireResistance, 1) << flipped;  // it rests at its lower limit, and stays there

    // The far limit, whichever way round that lies.
    const JointLimits limits = handle->Limits();
    // The limit further from zero is the far one: with -90 and 0 it would be -90, with 0 and 90 it
    // would be 90, which suits both ways of facing.
    const float far = std::abs(limits.max) > std::abs(limits.min) ? limits.max : limits.min;
    handle->object->SetRotation(item->Rotation() - far);
    Frames(3);
    EXPECT_NEAR(body->EnergyWireResistance, 0, 0.05f) << flipped;
    RunFor(1);
    EXPECT_NEAR(body->EnergyWireResistance, 0, 0.05f) << flipped;

    resistor->enabled = false;
    // Disabling puts back 1 at once, with no frame in between, so a resistor that is off does not
    // hold a wire back.
    EXPECT_EQ(body->EnergyWireResistance, 1) << flipped;
  }
}

TEST_F(PowerDevicesTest, AnEnergyWireThroughAResistorFeedsAGaugeAsMuchAsItsHandleLets) {
  const Body source = Float("Block", {-1, 3}, "Metal");
  const auto resistor = Spawn<ResistorBehaviour>("Variable resistor", {1.5f, 3});
  const auto gauge = Spawn<PowerGaugeBehaviour>("Power gauge", {4, 3});
  resistor->HandleJoint->object->GetComponent<PhysicalBehaviour>()
      ->MakeWeightless();  // or it pulls the box down
  ASSERT_TRUE(Lay<EnergyWireBehaviour>("EnergyWireTool", source->object->Position(), {1.3f, 2.95f}));
  ASSERT_TRUE(Lay<EnergyWireBehaviour>("EnergyWireTool", {1.7f, 2.95f}, gauge->object->Position()));
  const auto feed = [&](float seconds) {
    // The block makes no charge of its own, so it is refilled to 100 before each of the 60 frames
    // in a second.
    for (int frame = 0; frame < RoundToInt(seconds * 60); ++frame, Frames()) source->SetCharge(100);
  };
  feed(1);
  const float full = gauge->PhysicalBehaviour->Charge();
  EXPECT_GT(full, 80);

  const Ref<HingeJoint> handle = resistor->HandleJoint;
  // Half of the upper limit should let half through: a full reading of 90 would have to fall to
  // 45, give or take 9. The 2 seconds that follow let the gauge lose its surplus.
  handle->object->SetRotation(resistor->object->Rotation() - handle->Limits().max / 2);
  feed(2);
  EXPECT_NEAR(resistor->ResistorPower, 0.5f, 0.05f);
  EXPECT_NEAR(gauge->PhysicalBehaviour->Charge(), full / 2, full / 10);
}

TEST_F(PowerDevicesTest, GaugesLabelTheirScaleAndSettleOnWhatTheyRead) {
  const auto power = Spawn<PowerGaugeBehaviour>("Power gauge", {0, 3});
  const auto heat = Spawn<TemperatureGaugeBehaviour>("Temperature gauge", {3, 3});
  const auto pressure = Spawn<PressureGaugeBehaviour>("Pressure gauge", {-2, 3});
  // The power scale is squared: half way along stands a quarter of 500, which is 125, rounded to
  // 120 on the label. The temperature scale is even.
  EXPECT_THAT(Labels(*power), testing::ElementsAre("0", "30", "120", "280", "500"));
  EXPECT_THAT(Labels(*heat), testing::ElementsAre("0", "500", "1000", "1500", "2000"));

  // Ten seconds let the needles settle. Set to 125 / 0.95, about 131.6, a charge that loses a
  // twentieth still stands at 125, the middle of the scale.
  for (int frame = 0; frame < 600; ++frame, Frames())
    for (Body body : {power->PhysicalBehaviour, pressure->PhysicalBehaviour}) body->SetCharge(125 / 0.95f);
  const auto needle = [](const GaugeBehaviour& gauge) {
    return InverseLerp(gauge.MinAngle, gauge.MaxAngle, gauge.Arm->LocalRotation());
  };
  EXPECT_NEAR(needle(*power), 0.5f, 0.03f);
  EXPECT_NEAR(needle(*pressure), 0.5f, 0.03f);

  // A broken gauge falls back to 0, and so does one that some inverted wire has charged below 0.
  power->object->GetComponent<DamagableMachineryBehaviour>()->ForceBreak();
  pressure->PhysicalBehaviour->SetCharge(-50);
  RunFor(3);
  EXPECT_NEAR(needle(*power), 0, 0.01f);
  EXPECT_NEAR(needle(*pressure), 0, 0.01f);
}

TEST_F(PowerDevicesTest, ASavedLabelCountIsKeptToAReadableScale) {
  for (const auto& [saved, kept] : {std::pair{0, 2}, {1, 2}, {-7, 2}, {1000000, 100}, {7, 7}}) {
    const auto gauge = Spawn<PowerGaugeBehaviour>("Power gauge", {0, 3});
    gauge->LabelCount = saved;
    const std::vector<Ref<GameObject>> original{gauge->object};
    // The inner conversion turns the gauge into a saved state and the outer one makes an object
    // from it; whatever count was set on the original, the copy's lies between 2 and 100.
    const Ref<GameObject> copy =
        ObjectStateConverter::Convert(ObjectStateConverter::Convert(original, {}), {3, 0}).at(0);
    Frames();
    const auto restored = copy->GetComponent<PowerGaugeBehaviour>();
    EXPECT_EQ(restored->LabelCount, kept) << saved;
    EXPECT_EQ(Labels(*restored).size(), static_cast<size_t>(kept)) << saved;
    Destroy(copy);
    Destroy(gauge->object);
  }
}

TEST_F(PowerDevicesTest, TheSignalConverterChargesItsBodyForEachSignal) {
  const auto converter = Spawn<ElectricityTransformerBehaviour>("Signal-to-charge converter", {0, 3});
  const Body body = converter->PhysicalBehaviour;
  converter->Use(ActivationPropagation::Plain());
  // Read before a frame runs, so nothing has faded yet and the amount is exact.
  EXPECT_EQ(body->Charge(), 50);
  RunFor(0.2f);
  EXPECT_LT(body->Charge(), 40);
  body->SetCharge(0);
  converter->UseContinuous(ActivationPropagation::Plain());
  EXPECT_EQ(body->Charge(), 5);
  // No frame runs from here on, so a charge still at exactly 5 shows that the signal was ignored.
  converter->enabled = false;
  converter->Use(ActivationPropagation::Plain());
  EXPECT_EQ(body->Charge(), 5);
}

TEST_F(PowerDevicesTest, AnAntennaCatchesMostUprightAndAMirrorClearsWhenCharged) {
  const auto antenna = Spawn<AntennaBehaviour>("Antenna", {0, 3});
  EXPECT_NEAR(antenna->GetSignalStrength(), 1, 1e-5f);
  antenna->object->SetRotation(90);
  EXPECT_NEAR(antenna->GetSignalStrength(), 0, 1e-5f);
  // Ten degrees off upright it still catches half, and more the fuzzier it is.
  antenna->object->SetRotation(10);
  EXPECT_NEAR(antenna->GetSignalStrength(), 0.517f, 0.005f);
  antenna->Fuzziness = 1;
  EXPECT_NEAR(antenna->GetSignalStrength(), 0.783f, 0.005f);

  const Body mirror = Hang("Switchable mirror", {3, 3});
  // Each call takes the started sounds and so empties the record; a second call in the same round
  // would find nothing.
  const auto switches = [] {
    return std::ranges::count_if(audio::TakeStarted(), [](const audio::StartedClip& one) {
      return one.clip->name.starts_with("SwitchableMirrorSwitch");
    });
  };
  RunFor(0.1f);
  EXPECT_EQ(switches(), 0) << "made as a mirror, it has not switched";
  // Each change is heard once, the way back too, and a charge that stays on its side makes no sound.
  for (const auto& [charge, reflects, heard] :
       {std::tuple{0.f, true, 0}, {0.66f, true, 0}, {0.67f, false, 1}, {0.9f, false, 0}, {0.f, true, 1}}) {
    // Allows for the loss of a twentieth: 0.67 is set as about 0.705. The mirror clears somewhere
    // between 0.66 and 0.67, and turns back once the charge is gone.
    mirror->SetCharge(charge / 0.95f);
    Frames();
    RunUntil([&] { return Time::InStep(); }, 0);
    EXPECT_EQ(mirror->ReflectsLasers, reflects) << charge;
    EXPECT_EQ(mirror->AbsorbsLasers, reflects) << charge;
    EXPECT_EQ(switches(), heard) << charge;
  }
}

}  // namespace
}  // namespace game
