// Machines of several kinds wired into one contraption, saved, placed again from the catalog's tile and run.

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/liquids/conduits/blood_wire.h"
#include "bodies/liquids/containers/blood_tank.h"
#include "bodies/liquids/liquid.h"
#include "bodies/medical/heart_monitor.h"
#include "bodies/person/person_behaviour.h"
#include "core/global.h"
#include "engine/render/text/world_text.h"
#include "interaction/connections/connections_test.h"
#include "interaction/context_menu/save_dialog.h"
#include "machines/signals/delay_box.h"
#include "machines/signals/detector.h"
#include "machines/signals/key_trigger.h"
#include "machines/signals/use_wire.h"
#include "machines/vehicles/car.h"
#include "weapons/explosions/explosive_behaviour.h"
#include "weapons/firearms/machine_gun.h"

namespace game {
namespace {

// Each test builds a machine, passes it through SaveAndPlaceAgain and then runs the placed copy.
// Reopening the scene destroys the first objects, so references taken before are of no use
// afterwards and the copies are looked up afresh by component.
class ContraptionsInPlay : public ConnectionsTest {
 protected:
  Ref<GameObject> Put(std::string_view item, Vec2 position) {
    const Ref<GameObject> root = SpawnItem(item, position);
    Frames(2);
    return root;
  }
  /// From a point of `from` beside its middle, where a wire laid before may end.
  void Wire(Ref<GameObject> from, Ref<GameObject> to, Vec2 offset = {}) {
    // A failed ASSERT leaves this helper but not the test that called it, which goes on with the
    // wire missing.
    ASSERT_TRUE(Lay<UseWireBehaviour>("UseWireTool", from->Position() + offset, to->Position()))
        << from->Name() << " to " << to->Name();
  }
  /// Saves them with the dialog, opens the sandbox afresh and places the saved tile where the first was.
  void SaveAndPlaceAgain(const std::vector<Ref<GameObject>>& roots, std::string_view name) {
    // Copied before the scene is reopened, when the roots are gone. The first root is the origin,
    // so its copy lands where it stood.
    const Vec2 origin = roots.front()->Position();
    OpenSaveDialog(roots, origin);
    Frames(2);
    TypeText(name);
    Click("Save");
    Frames(2);
    OpenScene("Sandbox");
    LookAt({0, 4}, 6);
    Click("Local page");
    Click(fmt::format("{} tile", name));
    PointAt(origin);
    TapAction("spawnRight");
    Controller().SetToolByTypeName("DragTool");
    // Moves the pointer off the machine just placed, so that it does not rest on it during the
    // run.
    PointAt({5.5f, 7.5f});
    Frames(2);
  }
  template <class T>
  static Ref<T> Only() {
    // Empty for none and for several alike, so a check of the result catches a part that was lost
    // as well as one that came back twice.
    const Found<T> found = FindComponents<T>();
    return found.size() == 1 ? found[0] : Ref<T>();
  }
};

TEST_F(ContraptionsInPlay, ALifeDetectorSetsOffABombThroughADelayBoxAfterALoad) {
  const Ref<GameObject> detector = Put("Life detector", {0, 0.3f});
  const Ref<GameObject> box = Put("Delay box", {-1.5f, 0.3f});
  const Ref<GameObject> charge = Put("Plastic charge", {-3, 0.2f});
  Wire(detector, box);
  Wire(box, charge, {-0.15f, 0});
  RunFor(0.5f);
  SaveAndPlaceAgain({detector, box, charge}, "Trap");
  // Covers errors from both the save and the placing, as the log has not been taken in between.
  EXPECT_THAT(TakeLog().errors, testing::IsEmpty());

  ASSERT_TRUE(Only<DetectorBehaviour>());
  const Ref<DelayBoxBehaviour> delay = Only<DelayBoxBehaviour>();
  ASSERT_TRUE(delay);
  EXPECT_EQ(FindComponents<UseWireBehaviour>().size(), 2u) << "both wires came back";
  const Found<ExplosiveBehaviour> bombs = FindComponents<ExplosiveBehaviour>();
  ASSERT_EQ(bombs.size(), 1u);
  const Ref<GameObject> bomb = bombs[0]->object;
  RunFor(1);
  EXPECT_TRUE(bomb) << "nothing alive has passed yet";

  SpawnItem("Human", {2, 1});
  // The wait is measured against the box's own setting: with a DelayModifier of 1, the bomb must
  // be whole 0.8 seconds after the human appears and gone by 2.8.
  RunFor(0.3f + delay->DelayModifier * 0.5f);
  EXPECT_TRUE(bomb) << "the delay box holds the signal back";
  RunFor(delay->DelayModifier + 1);
  EXPECT_FALSE(bomb) << "and then passes it on";
}

TEST_F(ContraptionsInPlay, ACarWithAMountedGunFiresAtAKeyAndCarriesItAfterALoad) {
  const Ref<GameObject> car = Put("Car", {0, 1.2f});
  // The car settles first, as the gun and the trigger are placed relative to where it comes to
  // rest.
  RunFor(1);
  const Ref<GameObject> gun = Put("Mounted machine gun", car->Position() + Vec2(-0.1f, 1.3f));
  const Ref<GameObject> trigger = Put("Key trigger", car->Position() + Vec2(-1.8f, 0.5f));
  trigger->GetComponent<KeyTriggerBehaviour>()->SetKey(Key::K);
  RunFor(1);
  // The gun's own point is its tripod's hub; its body lies a little above.
  const Vec2 gunBody = gun->Position() + Vec2(0, 0.25f);
  // The first wire carries the signal from trigger to gun; the two cables after it tie the gun and
  // the trigger to the car.
  ASSERT_TRUE(Lay<UseWireBehaviour>("UseWireTool", trigger->Position() + Vec2(0, 0.05f), gunBody));
  ASSERT_TRUE(Lay<WireBehaviour>("FixedCableTool", gunBody + Vec2(0.15f, 0), car->Position()));
  ASSERT_TRUE(Lay<WireBehaviour>("FixedCableTool", trigger->Position() + Vec2(0.1f, 0), car->Position()));
  RunFor(0.5f);
  // A copy of the position, to measure the drive from once the first car is gone.
  const Vec2 parked = car->Position();
  SaveAndPlaceAgain({car, gun, trigger}, "Gun car");
  EXPECT_THAT(TakeLog().errors, testing::IsEmpty());

  const Ref<MachineGunBehaviour> placedGun = Only<MachineGunBehaviour>();
  const Ref<KeyTriggerBehaviour> placedTrigger = Only<KeyTriggerBehaviour>();
  const Ref<CarBehaviour> placedCar = Only<CarBehaviour>();
  ASSERT_TRUE(placedGun && placedTrigger && placedCar);
  EXPECT_EQ(placedTrigger->KeyCode, Key::K);
  int shots = 0;
  // Each tracer counts as a shot.
  placedGun->BallisticsEmitter.OnTracerCreation.Add(nullptr, [&] { ++shots; });
  RunFor(1);
  EXPECT_EQ(shots, 0);
  SetKey(Key::K, true);
  RunFor(2);
  SetKey(Key::K, false);
  // Two seconds at five a second make 10, and anything from 7 to 13 passes.
  EXPECT_NEAR(shots, 10, 3) << "five a second while the key is held";
  const int held = shots;
  RunFor(1);
  // One shot may still come after the key is released.
  EXPECT_LE(shots - held, 1);

  // Taken in the car's own coordinates, where a gun that is firmly held stays put however the car
  // moves or tilts.
  const Vec2 mount = placedCar->object->InverseTransformPoint(placedGun->object->Position());
  Activate(placedCar->object);
  RunFor(2);
  EXPECT_GT(Distance(placedCar->object->Position(), parked), 1) << "it drove off";
  EXPECT_LT(Distance(placedCar->object->InverseTransformPoint(placedGun->object->Position()), mount), 0.1f)
      << "with the gun held on";
}

TEST_F(ContraptionsInPlay, ATankOfBloodAndAPumpKeepAWoundedHumanAliveUnderAHeartMonitorAfterALoad) {
  const Ref<GameObject> human = Put("Human", {2, 1.1f});
  const Ref<GameObject> tank = Put("Liquid tank", {-0.5f, 0.6f});
  const Ref<GameObject> pump = Put("Liquid pump", {-2.5f, 0.4f});
  const Ref<GameObject> monitor = Put("Heart monitor", {4.5f, 0.4f});
  tank->GetComponent<BloodTankBehaviour>()->AddLiquid(Liquid::GetLiquid("BLOOD"), 14);
  RunFor(1);
  const PersonBehaviour& person = *human->GetComponent<PersonBehaviour>();
  const Vec2 chest = person.Limbs[1]->object->Position();  // the upper body
  // Blood runs from the tank to the chest, driven by the pump, and the monitor has a line of its
  // own. The ends are set apart so that a new wire does not start on an earlier one.
  ASSERT_TRUE(Lay<BloodWireBehaviour>("BloodWireTool", pump->Position(), tank->Position()));
  ASSERT_TRUE(Lay<BloodWireBehaviour>("BloodWireTool", tank->Position() + Vec2(0.15f, 0.1f), chest));
  ASSERT_TRUE(Lay<BloodWireBehaviour>("BloodWireTool", monitor->Position(), chest + Vec2(0.03f, -0.1f)));
  // Both are switched on before the save and not touched after the load, so the copies must come
  // back running.
  Activate(monitor);
  Activate(pump);
  RunFor(0.5f);
  SaveAndPlaceAgain({human, tank, pump, monitor}, "Drip");
  EXPECT_THAT(TakeLog().errors, testing::IsEmpty());

  const Ref<HeartMonitorBehaviour> placedMonitor = Only<HeartMonitorBehaviour>();
  const Ref<BloodTankBehaviour> placedTank = Only<BloodTankBehaviour>();
  const Ref<PersonBehaviour> patient = Only<PersonBehaviour>();
  ASSERT_TRUE(placedMonitor && placedTank && patient);
  EXPECT_EQ(FindComponents<BloodWireBehaviour>().size(), 3u);
  // The same wound on one with nothing to give him blood.
  const Ref<PersonBehaviour> other = SpawnItem("Human", {20, 1.1f})->GetComponent<PersonBehaviour>();
  RunFor(0.5f);
  // Read before the wounds, as the level to compare with after the 15 seconds.
  const float full = placedTank->TotalLiquidAmount();
  for (const Ref<PersonBehaviour>& body : {patient, other})
    body->Limbs[1]->CirculationBehaviour->BleedingRate = 4;
  const auto blood = [](const PersonBehaviour& body) {
    float sum = 0;
    for (const auto& limb : body.Limbs) sum += limb->CirculationBehaviour->GetAmountOfBlood();
    return sum;
  };
  RunFor(15);
  EXPECT_LT(placedTank->TotalLiquidAmount(), full - 1) << "the pump drives the tank into him";
  // A falling tank alone could mean a leak; the patient must also hold clearly more blood than the
  // other.
  EXPECT_GT(blood(*patient), blood(*other) + 0.5f);
  EXPECT_TRUE(placedMonitor->IsConnected);
  // atoi gives 0 for text that does not start with a number, so a blank display fails here as a
  // stopped heart would.
  EXPECT_GT(std::atoi(placedMonitor->HeartRateText->GetText().c_str()), 0) << "his heart still beats";
}

}  // namespace
}  // namespace game
