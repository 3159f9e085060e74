/*
 * Plays through the props of the "Tower" map in a running engine: the lift and its call buttons,
 * the launch plate, the bathroom mirror and the snapping grid. A test acts through the pointer or
 * calls a component directly, lets frames or seconds pass, and then reads the component's state,
 * its joint or the sounds started since the last drain. The trigger relay needs no map, so its
 * test builds a small scene of its own on the plain engine fixture.
 */
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "machines/damage/damagable_machinery.h"
#include "support/engine_test.h"
#include "world/maps/props/bathroom_mirror.h"
#include "world/maps/props/launch_plate.h"
#include "world/maps/props/map_lift.h"
#include "world/maps/props/trigger_event.h"
#include "world/maps/world_grid_offset.h"

namespace game {
namespace {

class TowerTest : public EngineTest {
 protected:
  TowerTest() : EngineTest({.start = playtest::Start::Sandbox, .map = "Tower"}) {}

  float Height() const { return lift->joint->JointTranslation(); }
  // Taking the started sounds also empties the record, so a count covers what began since the last
  // take, and other clips in that stretch are lost to later calls.
  int Plays(std::string_view clip) {
    int count = 0;
    for (const audio::StartedClip& started : audio::TakeStarted())
      count += started.clip == Load<AudioClip>(clip);
    return count;
  }
  /// Runs until the car has arrived at that floor, as the lift judges it; the seconds it took.
  float TimeToReach(int floor, float seconds = 20) {
    const float start = Time::Now();
    // Height alone would also match a car rising past the floor at speed, hence the second
    // condition. A timeout marks the test as failed and names the floor, but the test runs on.
    EXPECT_TRUE(RunUntil(
        [&] { return std::abs(Height() - lift->Floors[floor]) < 0.1f && lift->joint->JointSpeed() < 0.5f; },
        seconds))
        << floor;
    return Time::Now() - start;
  }

  // Both initialisers run after the base constructor, and `car` reads `lift`, so the order of
  // these two declarations matters.
  Ref<MapLiftBehaviour> lift = FindComponent<MapLiftBehaviour>();
  Ref<GameObject> car = lift->damagableMachinery->object;
};

TEST_F(TowerTest, ACallFromRestCarriesACrateThereAndRingsOnArrival) {
  const Ref<GameObject> crate = SpawnItem("Crate", car->Position() + Vec2(0, 0.5f));
  Frames(30);
  // Drops what was heard while the crate settled, so that the counts below start with the call.
  audio::TakeStarted();
  // Through the call button on the second floor, as the player presses it.
  const Ref<GameObject> button = FindObject("Call 2");
  LookAt(button->Position(), 4);
  ClickAt(ToScreen(button->Position()));
  EXPECT_EQ(lift->TargetFloorIndex, 2);
  EXPECT_EQ(Plays("Sounds/LiftStart"), 1);

  TimeToReach(2);
  Frames(10);
  EXPECT_EQ(Plays("Sounds/LiftStop"), 1);
  // The crate was spawned half a unit above the car, so with the car at 10 it should ride at 10.5.
  EXPECT_NEAR(crate->Position().y, 10 + 0.5f, 0.1f);
  // Shortly after arrival the wait must have begun and not yet be over, so the timer lies strictly
  // between both ends.
  EXPECT_GT(lift->waitAtFloorTimer, 0);
  EXPECT_LT(lift->waitAtFloorTimer, MapLiftBehaviour::FloorWaitDuration);
}

TEST_F(TowerTest, TheCarCannotBeDraggedOffItsSlider) {
  Frames(30);
  const Vec2 start = car->Position();
  LookAt(start, 4);
  // The pull goes both across and along the slider, so the car has to resist it in either
  // direction.
  Drag(ToScreen(start + Vec2(0, -0.15f)), ToScreen(start + Vec2(2, 3)), 30);
  Frames(10);
  EXPECT_LT(Distance(car->Position(), start), 0.05f);
}

TEST_F(TowerTest, AButtonGlowsOnlyWhileThePointerIsNear) {
  const Ref<GameObject> button = FindObject("Call 2");
  const Ref<Renderer> halo = button->Find("Halo")->GetComponent<Renderer>();
  LookAt(button->Position(), 4);
  // The offsets are added after the conversion to the screen, so they count in screen units: (60,
  // 30) lies about 67 from the centre and is still near, 300 is not.
  for (const auto& [offset, lit] :
       {std::pair{Vec2(0, 0), true}, {Vec2(60, 30), true}, {Vec2(300, 0), false}}) {
    MoveMouse(ToScreen(button->Position()) + offset);
    Frames(2);
    EXPECT_EQ(halo->enabled, lit) << offset.x;
  }
}

TEST_F(TowerTest, EveryTapOnACallButtonCounts) {
  Frames(5);
  LookAt({11.4f, 6.5f}, 8);
  // A finger lands on the next button at once, while the last one it tapped still holds the pointer.
  for (const char* button : {"Call 2", "Call 0", "Call 3"}) {
    TapAt(ToScreen(FindObject(button)->Position()));
    Frames(2);
  }
  // The floor that the car is already heading for stays in the list with those still waiting, in
  // the order of the taps.
  EXPECT_EQ(lift->requestIndexList, (std::vector<int>{2, 0, 3}));
}

TEST_F(TowerTest, ThreeCallsFromRestGoToTheFirstThenStraightOnToTheNearer) {
  Frames(5);
  lift->SetFloor(3);
  lift->SetFloor(1);
  lift->SetFloor(2);
  lift->SetFloor(1);  // already queued
  EXPECT_EQ(lift->requestIndexList, (std::vector<int>{3, 1, 2}));
  TimeToReach(3);
  // No wait at the first floor: the car leaves as soon as it has arrived.
  EXPECT_LT(TimeToReach(2), 5);
  // Times the stay at the second floor, from the arrival just seen until the car has sunk 0.2
  // below it. The tolerance of half a second absorbs that short ride.
  const float waited = [&] {
    const float start = Time::Now();
    RunUntil([&] { return Height() < lift->Floors[2] - 0.2f; });
    return Time::Now() - start;
  }();
  EXPECT_NEAR(waited, MapLiftBehaviour::FloorWaitDuration, 0.5f);
  TimeToReach(1);
  EXPECT_TRUE(lift->requestIndexList.empty());
}

TEST_F(TowerTest, ACarLeavingForAQueuedCallStopsForOneOnItsWay) {
  Frames(5);
  lift->SetFloor(1);
  lift->SetFloor(3);
  TimeToReach(1);
  // Once the target turns to 3 the car is done with the first floor, and floor 2 lies ahead. The
  // call for it must then change the target at once, without a frame in between.
  RunUntil([&] { return lift->TargetFloorIndex == 3; });
  lift->SetFloor(2);
  EXPECT_EQ(lift->TargetFloorIndex, 2);
  TimeToReach(2);
  // No new call is made for floor 3: the earlier one has to survive the extra stop.
  TimeToReach(3, 8);
}

TEST_F(TowerTest, TheStopHoldsAMovingCarAndABrokenOneSlidesFree) {
  Frames(5);
  lift->EmergencyStop();  // standing still: nothing to stop
  EXPECT_FALSE(lift->isEmergencyStopped);

  lift->SetFloor(3);
  RunUntil([&] { return Height() > 6; });
  audio::TakeStarted();
  lift->EmergencyStop();
  EXPECT_TRUE(lift->isEmergencyStopped && lift->requestIndexList.empty());
  EXPECT_EQ(Plays("Sounds/LiftStop"), 1);
  RunFor(1);
  // The car had a second to come to rest, so any change from here on would be creeping, not
  // braking.
  const float held = Height();
  RunFor(2);
  EXPECT_NEAR(Height(), held, 0.05f);
  EXPECT_GT(held, 6);

  lift->damagableMachinery->ForceBreak();
  RunFor(4);
  EXPECT_LT(Height(), 0);
  lift->SetFloor(2);  // a broken lift stays where it fell
  RunFor(2);
  EXPECT_LT(Height(), 0);

  lift->damagableMachinery->Health = 10;
  lift->damagableMachinery->ActOnRepair();
  // No call follows the repair. The one made while the lift was broken is what brings the car to
  // the second floor.
  TimeToReach(2);
}

TEST_F(TowerTest, TheLaunchPlateThrowsACrateAndIgnoresUseUntilItHasReset) {
  const Ref<LaunchPlateBehaviour> plate = FindComponent<LaunchPlateBehaviour>();
  const Ref<GameObject> crate = SpawnItem("Crate", plate->object->TransformPoint({1.8f, 0.5f}));
  Frames(60);
  const Vec2 rest = crate->Position();
  audio::TakeStarted();

  Activate(plate->object);
  EXPECT_TRUE(plate->isBusy);
  EXPECT_EQ(plate->launchJoint->MotorSpeed(), -800);
  float highest = rest.y;
  // Keeps the peak over 60 frames, as the crate may be falling again by the end.
  for (int frame = 0; frame < 60; ++frame, Frames()) highest = Max(highest, crate->Position().y);
  EXPECT_GT(highest, rest.y + 3);
  EXPECT_EQ(Plays("Sounds/LaunchPlate"), 1);

  // A higher charge gives a faster launch, as the last check shows with about -1000. A speed still
  // at -800 therefore proves that this second use was ignored.
  plate->phys->SetCharge(10);
  Activate(plate->object);
  EXPECT_EQ(plate->launchJoint->MotorSpeed(), -800);
  EXPECT_EQ(Plays("Sounds/LaunchPlate"), 0);
  RunFor(1.5f);
  EXPECT_FALSE(plate->launchJoint->UseMotor());
  RunFor(1);
  EXPECT_FALSE(plate->isBusy);
  plate->phys->SetCharge(10);
  Activate(plate->object);
  EXPECT_NEAR(plate->launchJoint->MotorSpeed(), -1000, 1);
}

TEST_F(TowerTest, TheMirrorCopiesThePictureOnlyWhileInSightAndLetsGoWhenTheMapDoes) {
  const Ref<BathroomMirrorController> mirror = FindComponent<BathroomMirrorController>();
  const Asset<RenderTexture> target = mirror->Target;
  // Clears all pixels, four bytes each, so that an alpha of 0 means that nothing was copied and
  // 255 that the picture arrived.
  target->Write(std::vector<std::byte>(target->Width() * target->Height() * 4));
  LookAt({100, 5});
  Shot();
  EXPECT_EQ(target->ReadPixels().At(320, 180).a, 0);
  LookAt(mirror->object->Position(), 3);
  Shot();
  EXPECT_EQ(target->ReadPixels().At(320, 180).a, 255);
  EXPECT_TRUE(Camera::HasAfterRender(mirror));

  // The room clear rebuilds the map: its new mirror takes over, and the old one's going leaves it be.
  Click("Clear scene");
  Frames(3);
  Click("Clear");
  Frames(3);
  const Ref<BathroomMirrorController> rebuilt = FindComponent<BathroomMirrorController>();
  // A reference to a destroyed component tests as false, so this confirms that the old mirror is
  // gone and the hook checked next belongs to the new one.
  EXPECT_FALSE(mirror);
  EXPECT_TRUE(Camera::HasAfterRender(rebuilt));
  OpenScene("Menu");
  EXPECT_FALSE(Camera::HasAfterRender(rebuilt));
  // Renders once more without a mirror: a callback left behind would run here.
  Shot();
}

TEST_F(TowerTest, TheMapSetsTheSnappingGridWhichOutlivesIt) {
  Frames();
  EXPECT_EQ(WorldGridOffset::Offset(), Vec2(0, 0));
  FindComponent<WorldGridOffset>()->GridOffset = {0.1f, 0.2f};
  // The component's own first frame has passed, so the hook is called by hand to publish the
  // changed field.
  FindComponent<WorldGridOffset>()->OnFirstFrame();
  Destroy(FindComponent<WorldGridOffset>()->object);
  Frames();
  EXPECT_EQ(WorldGridOffset::Offset(), Vec2(0.1f, 0.2f));
}

using TriggerEventTest = EngineTest;

TEST_F(TriggerEventTest, PassesOnWhatEntersAndLeaves) {
  const Ref<GameObject> area = CreateObject("Area");
  area->AddComponent<BoxCollider>()->SetSize({2, 2});
  area->GetComponent<BoxCollider>()->SetIsTrigger(true);
  const Ref<TriggerEventBehaviour> relay = area->AddComponent<TriggerEventBehaviour>();
  std::vector<std::string> heard;
  relay->SetOnEnter([&](Ref<Collider> other) { heard.push_back("in " + other->object->Name()); });
  relay->SetOnExit([&](Ref<Collider> other) { heard.push_back("out " + other->object->Name()); });

  const Ref<GameObject> ball = CreateObject("Ball");
  // Starts above the area, so that entering is a real event. A trigger does not hold the ball up,
  // and two seconds of falling take it in and out once.
  ball->SetPosition({0, 3});
  ball->AddComponent<Rigidbody>();
  ball->AddComponent<CircleCollider>()->SetRadius(0.2f);
  RunFor(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"in Ball", "out Ball"}));
}

}  // namespace
}  // namespace game
