/*
 * Places prefabs or builds bare objects in a sandbox, lets time run and checks what the behaviours
 * on them have done. RunFor advances by seconds and Frames by single frames, and most checks
 * depend on how much of either has passed. Refs turn false once their object is gone, which is how
 * the tests see destruction.
 */
#include "core/behaviours/conditions.h"
#include "core/behaviours/event_triggers.h"
#include "core/behaviours/rectangle_audio_source.h"
#include "core/behaviours/timers.h"
#include "core/behaviours/trivial_animation.h"
#include "core/behaviours/variation.h"
#include "core/global.h"
#include "core/joints/sorting_layers.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/shapes/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_test.h"
#include "weapons/ballistics/shot.h"

namespace game {
namespace {

class BehavioursTest : public SandboxTest {
 protected:
  static Ref<GameObject> Place(std::string_view path, Vec2 at = {0, 1}) {
    return Instantiate(Load<Prefab>(path), at);
  }
};

// The out parameter is written even when the call returns false: at either end it gets that end
// layer, and for a value beyond the top it gets Default.
TEST(SortingLayersTest, StopsAtTheEnds) {
  SortingLayer layer;
  EXPECT_TRUE(SortingLayers::GetLayerAbove(SortingLayers::Default, layer) &&
              layer == SortingLayer::Foreground);
  EXPECT_TRUE(!SortingLayers::GetLayerAbove(SortingLayers::Top, layer) && layer == SortingLayer::Top);
  EXPECT_TRUE(!SortingLayers::GetLayerUnder(SortingLayers::Bottom, layer) && layer == SortingLayer::Bottom);
  EXPECT_TRUE(!SortingLayers::GetLayerUnder(SortingLayers::Top + 1, layer) && layer == SortingLayer::Default);
}

// Times add up across the calls: at 0.4 s only A is on, at 0.7 s neither, at 1.0 s B is on as
// well, and by 1.6 s the whole object is gone.
TEST_F(BehavioursTest, TimersFireInTurnAndOnce) {
  const auto timers = Place("Tests/Timers");
  const auto a = timers->Find("A"), b = timers->Find("B");
  RunFor(0.4f);
  EXPECT_TRUE(a->IsActive() && !b->IsActive());
  RunFor(0.3f);
  EXPECT_TRUE(!a->IsActive() && !b->IsActive());
  // Switched on by hand after it went off; were its timer to fire again, A would not still be on
  // at the next check.
  a->SetActive(true);
  RunFor(0.3f);
  EXPECT_TRUE(a->IsActive() && b->IsActive());
  RunFor(0.6f);
  EXPECT_FALSE(timers);
}

// A clone that cloned in its turn would push the count past three within these frames.
TEST_F(BehavioursTest, ClonesDoNotCloneThemselves) {
  const auto row = Place("Tests/Row");
  Frames(3);
  ASSERT_EQ(row->ChildCount(), 3);
  EXPECT_EQ(row->Child(2)->Position(), Vec2(2, 1));
  EXPECT_EQ(row->Child(2)->WorldScale(), Vec2(2, 2));
}

// Halfway through a turn the angle is near 45, with some slack for frame timing. Stop does not
// freeze it there but puts it at exactly 90 by the next frame.
TEST_F(BehavioursTest, AnimationLoopsUntilStoppedAndEndsAtItsEnd) {
  const auto spinner = Place("Tests/Spinner");
  const auto animation = spinner->GetComponent<TrivialAnimationBehaviour>();
  animation->Play();
  RunFor(1.5f);
  EXPECT_NEAR(spinner->Rotation(), 45, 4);
  animation->Stop();
  Frames();
  EXPECT_EQ(spinner->Rotation(), 90);
}

// A damage equal to the threshold counts. The second shot has enough damage but carries a default
// cartridge and is refused; the third differs only in having none.
TEST_F(BehavioursTest, ShotsPassTheirThresholds) {
  const auto act = CreateObject("Target")->AddComponent<ActOnShot>();
  act->ShotDamageThreshold = act->CartridgeDamageThreshold = 5;
  int hits = 0;
  act->Actions.Add(act, [&] { ++hits; });
  act->Shot({.damage = 4});
  act->Shot({.damage = 5, .cartridge = MakeAsset<Cartridge>()});
  EXPECT_EQ(hits, 0);
  act->Shot({.damage = 5});
  EXPECT_EQ(hits, 1);
}

TEST_F(BehavioursTest, WetLanternStaysOutUntilDry) {
  const auto lantern = Place("Items/Lantern");
  for (int frame = 0; frame < 4; ++frame) {
    // Set anew before each frame, so that drying in between cannot relight the flame; the later
    // two seconds leave it alone.
    lantern->GetComponent<PhysicalBehaviour>()->Wetness = 1;
    Frames();
    EXPECT_FALSE(lantern->Find("Flame")->IsActive());
  }
  RunFor(2);
  EXPECT_TRUE(lantern->Find("Flame")->IsActive());
}

TEST_F(BehavioursTest, CrushingEnablesOnlyForWatchersThatStillExist) {
  const auto target = Place("Items/Brick")->GetComponent<PhysicalBehaviour>();
  const auto watch = [&] {
    const auto object = CreateObject("Watcher");
    // Kept inactive until the target and component are set, so the watcher does not become active
    // half configured.
    object->SetActive(false);
    const auto watcher = object->AddComponent<EnableWhenCrushed>();
    watcher->CrushTarget = target;
    watcher->Component = object->AddComponent<SpriteRenderer>();
    object->SetActive(true);
    return watcher;
  };
  // This watcher is gone before the target is crushed, so Disintegrate must get past it and still
  // reach the one that is kept.
  Destroy(watch()->object);
  const auto kept = watch();
  Frames();
  EXPECT_FALSE(kept->Component->Enabled());
  target->Disintegrate();
  EXPECT_TRUE(kept->Component->Enabled());
}

TEST_F(BehavioursTest, AreaSoundFadesWithDistanceAndStops) {
  const auto object = CreateObject("River");
  const auto source = object->AddComponent<AudioSource>();
  source->clip = Load<AudioClip>("Sounds/WhooshLoop");
  object->AddComponent<RectangleAudioSourceBehaviour>()->Rectangle = {{-1, -1}, {1, 1}};
  Frames();
  // The rectangle reaches 1 unit from its centre, so offset 2 is 1 unit outside and 6 is 5 units
  // outside: 0.1 of volume is lost per unit. At 20 the source has stopped and keeps the 0.5 of the
  // case before, so the order of the cases matters.
  for (const auto& [offset, volume] : {std::pair{0.f, 1.f}, {2, 0.9f}, {6, 0.5f}, {20, 0.5f}}) {
    // Moving the object left by the offset puts the camera that far to the right of its centre.
    object->SetPosition(Global::CameraPosition() - kRight * offset);
    Frames();
    EXPECT_NEAR(source->volume, volume, 0.01f) << offset;
    EXPECT_EQ(source->IsPlaying(), offset < 11) << offset;
  }
}

// Indices count from zero and sprite names from one, so 1 shows Chest2. The values 7 and -1 name
// no sprite and still have to end on a real one, with the lid matching the chest.
TEST_F(BehavioursTest, RestoredSpriteChoiceWinsAndReachesTheLid) {
  for (const auto& [saved, shown] : {std::pair{1, "2"}, {7, "1"}, {-1, "3"}}) {
    const auto chest = Place("Items/Chest");
    chest->GetComponent<RandomSpriteBehaviour>()->chosenIndex = saved;
    Frames();
    EXPECT_EQ(chest->GetComponent<SpriteRenderer>()->sprite->name, std::string("Chest") + shown);
    EXPECT_EQ(chest->Find("Lid")->GetComponent<SpriteRenderer>()->sprite->name,
              std::string("ChestLid") + shown);
    Destroy(chest);
  }
}

// The mirrored chest needs the opposite torque and ends at the opposite angle, so both are
// multiplied by side. The chests stand at x 5 and -5 because the first is still there when the
// second is placed.
TEST_F(BehavioursTest, ChestLidOpensUpwardsEitherWayRoundAndCarriesItsClasp) {
  for (const float side : {1.f, -1.f}) {
    const auto chest = Place("Items/Chest", {side * 5, 0.26f});
    chest->SetLocalScale({side, 1});
    const auto lid = chest->Find("Lid");
    RunFor(0.5f);
    lid->GetComponent<Rigidbody>()->AddTorque(side * 1.1f, ForceMode::Impulse);
    RunFor(2);
    EXPECT_NEAR(lid->Rotation(), side * 115, 5);
    // The clasp is compared with a point fixed in the lid's own space, so it must have turned
    // along with the lid.
    EXPECT_LT(Distance(chest->Find("Clasp")->Position(), lid->TransformPoint({0.457f, -0.1f})), 0.02f);
  }
}

TEST_F(BehavioursTest, TableLosesLegsToCutsAndFire) {
  const auto table = Place("Items/Table");
  const auto left = table->Find("Left leg"), right = table->Find("Right leg");
  RunFor(1);
  left->Send<msg::Slice>();
  Time::SetScale(0);  // a frame without a step must not mend the joint
  RunFor(1);
  EXPECT_FALSE(left->GetComponent<Joint>());
  // Cutting one leg must leave the other attached, or the fire check below would prove nothing.
  ASSERT_TRUE(right->GetComponent<Joint>());
  // Time is still stopped here, so the burnt leg has to come off without it moving on.
  right->GetComponent<PhysicalBehaviour>()->BurnProgress = 1;
  Frames(4);
  EXPECT_FALSE(right->GetComponent<Joint>());
}

// The call is made on the flail but measured on its head, a separate body. The head's mass is
// noted beforehand, since it must come back exactly and not merely close.
TEST_F(BehavioursTest, FlailGoesWeightlessAsAWhole) {
  const auto flail = Place("Items/Flail", {0, 5});
  const auto head = flail->Find("Head")->GetComponent<Rigidbody>();
  const float mass = head->Mass();
  Frames();
  flail->GetComponent<PhysicalBehaviour>()->MakeWeightless();
  RunFor(1);
  EXPECT_GT(head->Position().y, 4.5f);
  EXPECT_FLOAT_EQ(head->Mass(), 0.02f);
  flail->GetComponent<PhysicalBehaviour>()->MakeWeightful();
  EXPECT_EQ(head->Mass(), mass);
}

// The lamp is stretched to three times its width, yet the glow must stay at scale 1 while sitting
// on the bulb.
TEST_F(BehavioursTest, LampGlowKeepsItsSizeFollowsAndEndsWithTheLamp) {
  const auto lamp = Place("Items/TableLamp", {0, 5});
  lamp->SetLocalScale({3, 1});
  const auto bulb = lamp->Find("Bulb"), glow = lamp->Find("Bulb/Glow");
  RunFor(0.3f);
  EXPECT_EQ(glow->WorldScale(), Vec2(1, 1));
  EXPECT_EQ(glow->Position(), bulb->Position());
  Destroy(lamp);
  Frames(2);
  EXPECT_FALSE(glow);
}

TEST_F(BehavioursTest, BallAndPostEndTogetherButALostBallOnlyTakesTheTether) {
  enum class End { Post, BallByUser, Ball };
  for (const End end : {End::Post, End::BallByUser, End::Ball}) {
    const auto post = Place("Items/BallAndTether");
    // Both are looked up before the first frame, because by its end the ball is no longer a child
    // of the post.
    const auto ball = post->Find("Ball"), tether = post->Find("Tether");
    Frames();
    EXPECT_FALSE(ball->Parent());
    // The message alone separates this case from the last one: with it the post goes too, without
    // it the post stays.
    if (end == End::BallByUser) ball->Send<msg::OnUserDelete>();
    Destroy(end == End::Post ? post : ball);
    Frames(3);
    EXPECT_FALSE(ball || tether);
    EXPECT_EQ(static_cast<bool>(post), end == End::Ball);
  }
}

TEST_F(BehavioursTest, ASlackCordHangsInTheAirButLiesOnTheFloor) {
  const auto thrower = Place("Items/ShardThrower", {0, 0.5f});
  const Ref<GameObject> shard = thrower->Find("Shard");
  RunFor(1.5f);
  // A reference, not a copy: the last check reads the same list again after the ends have been
  // moved.
  const auto& points = shard->GetComponent<LineRenderer>()->positions;
  ASSERT_GT(points.size(), 2u);
  for (const Vec2 point : points) {
    // The floor is measured under each point by a ray cast down from y 3, so the test does not
    // assume one floor height.
    const auto floor = physics::Raycast({point.x, 3}, {0, -1}, 10, Layer::Bounds);
    ASSERT_TRUE(floor);
    EXPECT_GT(point.y, floor->point.y - 0.02f) << "through the floor at x " << point.x;
  }

  // Held up in the air, two units apart, its four units of cord sag well below both ends.
  for (const Ref<GameObject>& end : {thrower, shard})
    end->GetComponent<Rigidbody>()->SetType(BodyType::Kinematic);
  thrower->SetPosition({0, 5});
  thrower->SetRotation(0);
  shard->SetPosition({2.4f, 5});
  shard->SetRotation(0);
  Frames(2);
  // Both ends are held at y 5, so the middle point has to hang more than one unit below them.
  EXPECT_LT(points[points.size() / 2].y, 4.f);
}

}  // namespace
}  // namespace game
