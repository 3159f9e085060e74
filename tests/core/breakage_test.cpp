/*
 * Breaks items by falls, shots, fragments, heat or a direct Break message, then examines the
 * debris left in their place. Debris is found through its DebrisComponent, so leftovers from an
 * earlier case would be counted with the new ones. Refs to the broken item turn false, and that is
 * the sign of breakage the tests use.
 */
#include "core/breakage/debris_component.h"
#include "core/breakage/destroyable.h"
#include "core/breakage/shattered_object_generator.h"
#include "core/breakage/vase.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "state/undo.h"
#include "support/engine_test.h"
#include "weapons/ballistics/shot.h"

namespace game {
namespace {

class BreakageTest : public SandboxTest {
 protected:
  static Ref<GameObject> Place(const std::string& item, Vec2 at, float degrees = 0) {
    return Instantiate(Load<Prefab>("Items/" + item), at, degrees);
  }
  // Takes the last debris in the list as the one just made, so it relies on new debris being
  // listed last.
  Ref<GameObject> Smash(Ref<GameObject> item) {
    item->Send<msg::Break>({});
    return FindComponents<DebrisComponent>().back()->object;
  }
};

TEST_F(BreakageTest, BreakablesSurviveBeingPutDownButNotAFall) {
  const struct {
    const char* item;
    float safeHeight, fatalHeight;
  } cases[] = {{"Crate", 5, 30},    {"Vase", 1, 5},         {"Bottle", 0.8f, 5},
               {"Mirror", 1.3f, 6}, {"GlassPane", 1.3f, 6}, {"TableLamp", 0.9f, 5}};
  for (const auto& [item, safeHeight, fatalHeight] : cases) {
    // Dropped 20 units apart, so that the pieces of one do not strike the other.
    const auto safe = Place(item, {-10, safeHeight}), doomed = Place(item, {10, fatalHeight});
    RunFor(3);
    EXPECT_TRUE(safe) << item;
    EXPECT_FALSE(doomed) << item;
    Destroy(safe);
    // Survivor and debris are cleared away before the next item falls on the same spots.
    for (const auto debris : FindComponents<DebrisComponent>()) Destroy(debris->object);
    Frames();
  }
}

TEST_F(BreakageTest, ShotsFragmentsAndHeatBreakFromTheirThresholds) {
  const auto shot = Place("Crate", {0, 0.5f}), blasted = Place("Crate", {3, 0.5f}),
             hot = Place("Bottle", {6, 0.3f});
  // A chance of 1 leaves the damage alone to decide.
  shot->GetComponent<DestroyableBehaviour>()->ShotBreakChance = 1;
  // The weaker round comes first and the same three items must live through it. The shot has to
  // break the crate at 15 but not 14, the fragment at 2 but not 1.9; for heat the limit lies
  // somewhere between 400 and 600.
  for (const bool enough : {false, true}) {
    shot->Send<msg::Shot>({.normal = kUp, .damage = enough ? 15.f : 14.f});
    blasted->Send<msg::OnFragmentHit>(enough ? 2 : 1.9f);
    hot->GetComponent<PhysicalBehaviour>()->Temperature = enough ? 600 : 400;
    RunFor(0.2f);
    for (const auto item : {shot, blasted, hot}) EXPECT_EQ(!item, enough);
  }
}

TEST_F(BreakageTest, DebrisInheritsMotionFireAndCharge) {
  const auto crate = Place("Crate", {0, 10})->GetComponent<PhysicalBehaviour>();
  Frames();
  crate->rigidbody->SetVelocity({6, 0});
  crate->Ignite(true);
  crate->BurnIntensity = 0.8f;
  crate->SetCharge(12);
  crate->object->Send<msg::Break>({50, 0});
  // A second Break in the same frame must not leave a second heap, as the count of 1 below checks.
  crate->object->Send<msg::Break>({50, 0});

  ASSERT_EQ(FindComponents<DebrisComponent>().size(), 1u);
  const auto pieces = FindComponent<DebrisComponent>()->object->GetComponentsInChildren<PhysicalBehaviour>();
  ASSERT_EQ(pieces.size(), 9u);
  for (const auto piece : pieces) {
    EXPECT_NEAR(piece->rigidbody->Velocity().x, 6, 0.01f);
    // Each of the nine pieces gets half of the 12, not a ninth of it.
    EXPECT_EQ(piece->Charge(), 6);
    EXPECT_TRUE(piece->OnFire());
    EXPECT_GT(piece->BurnIntensity, 0.75f) << "the flames go on as they were";
  }
}

// The action was registered for the crate, which no longer exists when Undo runs, so Undo has to
// find the debris that replaced it. Both kinds of action are tried.
TEST_F(BreakageTest, UndoRemovesTheDebrisInPlaceOfTheItem) {
  for (const bool pasted : {false, true}) {
    const Ref<GameObject> crate = Place("Crate", {0, 1});
    if (pasted)
      UndoControllerBehaviour::RegisterAction(
          std::make_unique<PasteLoadAction>(std::span(&crate, 1), "Paste"));
    else
      UndoControllerBehaviour::RegisterAction(std::make_unique<ObjectCreationAction>(crate));
    const auto debris = Smash(crate);
    Frames(2);
    UndoControllerBehaviour::Undo();
    Frames();
    EXPECT_FALSE(debris) << pasted;
  }
}

TEST_F(BreakageTest, VaseShardsKeepThePatternAndTheHeapGoesWithTheLast) {
  const auto vase = Place("Vase", {0, 1});
  Frames();
  // Read before the vase is smashed, while it still has a renderer to ask.
  const auto pattern = vase->GetComponent<SpriteRenderer>()->sprite;
  const auto debris = Smash(vase);
  // Loops over a copy, since destroying shards may change the heap's own list. The heap must still
  // be there before each shard goes, the last included.
  for (const auto shard : std::vector(debris->GetComponent<VaseDebrisBehaviour>()->Shards)) {
    ASSERT_TRUE(debris);
    EXPECT_EQ(shard->sprite, pattern);
    Destroy(shard->object);
    Frames(2);
  }
  EXPECT_FALSE(debris);
}

TEST_F(BreakageTest, ShardsCoverTheSpriteAndCanHangTogether) {
  const auto pane = Place("GlassPane", {4, 10}, 90);
  const auto generator = Smash(pane)->GetComponent<ShatteredObjectGenerator>();
  // The shards are made by the explicit call below, so the generator must not make its own set as
  // well.
  generator->GenerateOnStart = false;
  generator->GenerateSoftJointsChance = 1;
  Ref<GameObject> firstTwo[2];
  ASSERT_EQ(generator->Generate(generator->object, nullptr, firstTwo), 5);
  EXPECT_TRUE(firstTwo[1]);
  // Five shards joined each to each give 5 * 4 / 2 = 10 springs.
  EXPECT_EQ(FindComponents<SpringJoint>().size(), 10u);

  const auto shards = FindComponents<ShatteredShardBehaviour>();
  // The points lie just inside the corners of the pane, which was placed at (4, 10); a gap in the
  // shards there would leave one uncovered.
  for (const Vec2 corner : {Vec2(1, 1), Vec2(-1, 1), Vec2(1, -1), Vec2(-1, -1)}) {
    int covering = 0;
    for (const auto shard : shards)
      covering +=
          shard->object->GetComponent<Collider>()->Contains(Vec2(4, 10) + corner * Vec2(0.74f, 0.38f));
    EXPECT_GE(covering, 1);
  }
}

}  // namespace
}  // namespace game
