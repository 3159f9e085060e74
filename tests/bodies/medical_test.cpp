/*
 * Treats a spawned human with bandages and machines, and checks both what the device shows or
 * sounds and what it does to the body. The machines are fixed in the air and, where they need
 * blood, joined to the chest by a conduit built in code rather than drawn with a tool. The tests
 * then stop the heart or set a wound bleeding by writing to the circulation directly, and wait for
 * the effect to reach the screen, the sound or the person.
 */
#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/liquids/conduits/blood_wire.h"
#include "bodies/medical/applied_bandage.h"
#include "bodies/medical/cardiopulmonary_bypass.h"
#include "bodies/medical/defibrillator.h"
#include "bodies/medical/heart_monitor.h"
#include "bodies/person/person_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/text/world_text.h"
#include "frontend/localization/localization.h"
#include "interaction/connections/connections_test.h"

namespace game {
namespace {

class Medical : public ConnectionsTest {
 protected:
  PersonBehaviour& Person(Vec2 at = {0, 1.1f}) {
    PersonBehaviour& person = *SpawnItem("Human", at)->GetComponent<PersonBehaviour>();
    // Gives the person half a second to settle on its feet before anything is attached or
    // measured.
    RunFor(0.5f);
    return person;
  }
  /// A machine of the catalog, held still in the air.
  template <class Machine>
  Machine& Spawn(std::string_view item, Vec2 at) {
    const Ref<GameObject> root = SpawnItem(item, at);
    Frames();
    root->GetComponent<PhysicalBehaviour>()->rigidbody->SetType(BodyType::Static);
    return *root->GetComponent<Machine>();
  }
  /// A liquid conduit laid by code.
  Ref<BloodWireBehaviour> Join(const Component& a, const LimbBehaviour& limb) {
    const Ref<DistanceJoint> joint = a.object->AddComponent<DistanceJoint>();
    joint->SetConnectedBody(limb.PhysicalBehaviour->rigidbody);
    // The joint then acts as a rope: it limits how far the two ends can part but does not push
    // them away from each other.
    joint->SetMaxDistanceOnly(true);
    const Ref<BloodWireBehaviour> wire = a.object->AddComponent<BloodWireBehaviour>();
    // The joint, material and width are set before the frame below runs, so the wire has them when
    // it is first updated.
    wire->typedJoint = joint;
    wire->WireMaterial = Load<Material>("Materials/BloodWire");
    wire->WireWidth = 0.07f;
    Frames();
    return wire;
  }
  /// The rates that the monitor shows over that time, and whether its tone started.
  std::pair<std::vector<int>, bool> Watch(HeartMonitorBehaviour& monitor, float seconds) {
    std::vector<int> rates;
    bool beeped = false;
    // One sample for each frame at 60 frames a second, so 3 seconds give 180 rates.
    for (int i = 0; i < RoundToInt(seconds * 60); ++i) {
      Frames();
      // A beep may be over before the watch ends, so one frame with the sound playing is enough to
      // count.
      beeped = beeped || monitor.BeepSource->IsPlaying();
      // Reads the number at the start of the text, as in "0 BPM". A text that starts with no
      // number reads as 0.
      rates.push_back(std::atoi(monitor.HeartRateText->GetText().c_str()));
    }
    return {rates, beeped};
  }
};

TEST_F(Medical, ABandageStemsTheBleedingAndSoaksUpTheBlood) {
  PersonBehaviour& person = Person();
  LimbBehaviour& head = *person.Limbs[0];  // which nothing overlaps
  head.CirculationBehaviour->BleedingRate = 2;
  Controller().SetToolByTypeName("BandageWireTool");
  RunFor(0.5f);
  const Vec2 at = head.object->Position();
  // The stroke runs from 0.04 above the centre of the head to 0.04 below it, so it begins and ends
  // on the same limb.
  PressAt(at + Vec2(0, 0.04f));
  SweepTo(at - Vec2(0, 0.04f), 2);
  LetGo();
  Frames(2);
  const Found<AppliedBandageBehaviour> bandages = FindComponents<AppliedBandageBehaviour>();
  ASSERT_EQ(bandages.size(), 1u);
  const Ref<AppliedBandageBehaviour> bandage = bandages[0];
  EXPECT_EQ(bandage->object, head.object);
  RunFor(0.75f);
  EXPECT_LT(head.CirculationBehaviour->BleedingRate, 0.05f);
  EXPECT_GT(bandage->SoakAmount, 0);
  // A faint tint of the blood.
  const Color tint = bandage->lineRenderer->startColor;
  // Blood lowers the green of the bandage: below 0.99 some tint must show, and above 0.5 it must
  // still be faint.
  EXPECT_LT(tint.g, 0.99f);
  EXPECT_GT(tint.g, 0.5f);
}

TEST_F(Medical, AHeartMonitorBeepsWithTheHeartAndHoldsItsToneWhenItStops) {
  auto& monitor = Spawn<HeartMonitorBehaviour>("Heart monitor", {3, 2});
  Activate(monitor.object);
  Frames(2);
  EXPECT_EQ(monitor.HeartRateText->GetText(), "Attach Blood Wire");
  EXPECT_FALSE(monitor.BeepSource->IsPlaying());
  // The monitor is already on, so the text must follow a change of language and not keep the one
  // it started with.
  LocalizationSystem::SetLanguageDefault(Language::Russian);
  Frames();
  EXPECT_EQ(monitor.HeartRateText->GetText(), "Подключите трубку") << "in the player's language";
  // The language is set through a static call, not on the monitor, so it is put back before the
  // later checks of English text.
  LocalizationSystem::SetLanguageDefault(Language::English);

  PersonBehaviour& person = Person();
  Join(monitor, *person.Limbs[1]);
  RunFor(2);
  const auto [calm, beeped] = Watch(monitor, 3);
  EXPECT_TRUE(beeped);
  // The lowest of all samples counts, so a single frame showing the request for a wire, which
  // reads as 0, would fail here.
  EXPECT_GE(*std::min_element(calm.begin(), calm.end()), 65);
  EXPECT_LE(*std::max_element(calm.begin(), calm.end()), 85);

  person.Limbs[1]->CirculationBehaviour->IsPump = false;
  RunFor(4);
  EXPECT_EQ(monitor.HeartRateText->GetText(), "0 BPM");
  EXPECT_TRUE(monitor.BeepSource->IsPlaying());
  // Playing now and again a second later tells the held tone from separate beeps.
  RunFor(1);
  EXPECT_TRUE(monitor.BeepSource->IsPlaying());

  Activate(monitor.object);
  EXPECT_FALSE(monitor.BeepSource->IsPlaying());
  EXPECT_FALSE(monitor.HeartRateText->enabled);
}

TEST_F(Medical, ADefibrillatorCallsClearAndRestartsAStoppedHeart) {
  PersonBehaviour& person = Person();
  LimbBehaviour& chest = *person.Limbs[1];
  CirculationBehaviour& heart = *chest.CirculationBehaviour;
  heart.IsPump = false;
  RunFor(2);
  EXPECT_EQ(heart.GetHeartRate(), 0);

  auto& defibrillator = Spawn<DefibrillatorBehaviour>("Defibrillator", {3, 0.5f});
  // Both pads flat on the chest, face first, wherever it has fallen.
  const auto placePads = [&] {
    for (const Ref<PhysicalBehaviour>& pad : {defibrillator.Pad1, defibrillator.Pad2}) {
      // A kinematic body does not fall or give way, so the pad stays where it is placed.
      pad->rigidbody->SetType(BodyType::Kinematic);
      pad->object->SetLayer(Layer::Debris);  // so as not to push the chest away
      pad->object->SetPosition(chest.object->Position() + Vec2(0.1f, 0));
      pad->object->SetRotation(0);
    }
  };
  // Read before the shock, since the rise is what is checked afterwards.
  const float adrenaline = person.AdrenalineLevel;
  Activate(defibrillator.object);
  EXPECT_EQ(defibrillator.TextScreen->GetText(), "STAND BY");
  Activate(defibrillator.object);  // busy
  // The heart is still stopped at 1.9 seconds and beats after 0.2 more, which places the shock
  // about two seconds after the machine was activated.
  RunFor(1.9f);
  EXPECT_FALSE(heart.IsPump);
  // Held there until the shock, as a hand holds them, for the person may still be settling.
  for (int frame = 0; frame < 12; ++frame) {  // 0.2 s
    placePads();
    Frames();
  }
  EXPECT_EQ(defibrillator.TextScreen->GetText(), "CLEAR");
  EXPECT_TRUE(heart.IsPump);
  EXPECT_GT(heart.BloodFlow, 0.9f);
  // A rush of adrenaline, which the person holds at its most.
  EXPECT_GT(person.AdrenalineLevel - adrenaline, 19);
  RunFor(2);
  EXPECT_EQ(defibrillator.TextScreen->GetText(), "");
  EXPECT_FALSE(defibrillator.IsBusy());
  // The heart is only just recovering, so this asks for a beat that carries on by itself, not for
  // a normal rate.
  EXPECT_GT(heart.GetHeartRate(), 30);
}

TEST_F(Medical, ABypassMachineShowsWhetherItRunsAndDrivesTheHeartOnlyThen) {
  auto& machine = Spawn<CardiopulmonaryBypassMachineBehaviour>("Bypass machine", {3, 2});
  PersonBehaviour& person = Person();
  CirculationBehaviour& heart = *person.Limbs[1]->CirculationBehaviour;
  Join(machine, *person.Limbs[1]);
  // The text reads Active even before the machine is switched on. What tells a running machine
  // from an idle one is whether Cosmetics is active.
  EXPECT_EQ(machine.StatusText->GetText(), "<color=green>Active</color>");
  EXPECT_FALSE(machine.Cosmetics->IsActive());
  Activate(machine.object);
  Frames(2);
  EXPECT_TRUE(machine.Cosmetics->IsActive());
  EXPECT_TRUE(machine.LoopSource->IsPlaying());
  // The rate reaches the heart through the conduit, and must fall back to 0 when the machine is
  // switched off, even though the conduit is still attached.
  EXPECT_EQ(heart.ArtificialHeartbeat, 70);
  Activate(machine.object);
  Frames(2);
  EXPECT_FALSE(machine.LoopSource->IsPlaying());
  EXPECT_EQ(heart.ArtificialHeartbeat, 0);
}

}  // namespace
}  // namespace game
