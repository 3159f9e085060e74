/*
 * Tests how fire creeps over an object's burn points, how it is heard and how it chars sprites.
 * Each LocalFirePropagationMap holds points with an intensity, a softness and indices of
 * neighbours; heat flows along those links while the body burns and fades once it is out. The
 * sound controller divides the map into a grid of chunks, which fires raise in volume and which
 * fade and switch off when left alone. The remaining tests follow BurnProgress to the sprites and
 * check the catalog's wooden parts. Fires can die by chance, so the longer tests light them again
 * as they run.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <set>

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/layers.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/shapes/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "state/optout.h"
#include "support/engine_test.h"
#include "world/environment/burn_looks.h"
#include "world/environment/fire_loop_sound.h"
#include "world/environment/fire_propagation_map.h"

namespace game {
namespace {

using Point = LocalFirePropagationMap::BurnPoint;

class FireSpread : public SandboxTest {
 protected:
  /// A long plank lying on the floor, its burn points as baked.
  Ref<LocalFirePropagationMap> Plank(Vec2 position = {0, 0.1f}) {
    const Ref<GameObject> plank = SpawnItem("Long plank", position);
    Frames(2);
    return plank->GetComponent<LocalFirePropagationMap>();
  }
  // Counts the points at or above `least`, the same threshold that FireFront uses.
  static int Burning(const LocalFirePropagationMap& map, float least = 0.5f) {
    return static_cast<int>(
        std::ranges::count_if(map.Points, [&](const Point& p) { return p.FireIntensity >= least; }));
  }
  /// The right-most point that burns at least that much, or minus infinity.
  static float FireFront(const LocalFirePropagationMap& map, float least = 0.5f) {
    float front = -kInfinity;
    // Local x runs along the plank, so the front does not depend on where the plank lies.
    for (const Point& point : map.Points)
      if (point.FireIntensity >= least) front = Max(front, point.LocalPoint.x);
    return front;
  }
  static Ref<FireLoopSoundControllerBehaviour> Sound() {
    return Global::main->FireLoopSoundControllerBehaviour;
  }
};

TEST_F(FireSpread, APlankIsBakedWithPointsInsideItAndNeighboursNearby) {
  const Ref<LocalFirePropagationMap> map = Plank();
  ASSERT_GE(map->Points.size(), 20u);
  for (size_t i = 0; i < map->Points.size(); ++i) {
    const Point& point = map->Points[i];
    // Burn points are stored in the plank's space, while the collider is asked in world space.
    EXPECT_TRUE(map->Collider->Contains(map->object->TransformPoint(point.LocalPoint)));
    EXPECT_GT(point.Softness, 0);
    ASSERT_FALSE(point.NeighbourIndices.empty()) << i;
    // A point keeps at most three neighbours, each within two grid steps.
    EXPECT_LE(point.NeighbourIndices.size(), 3u);
    for (const int n : point.NeighbourIndices)
      EXPECT_LT(Length(map->Points[n].LocalPoint - point.LocalPoint), 2 * map->GridStep);
  }
}

TEST_F(FireSpread, FlowsFromTheHotterPointAndFadesOnceTheBodyIsOut) {
  // The vectors run in parallel, one entry for each point, and the length of `start` sets how many
  // points the map keeps.
  struct Case {
    bool onFire;
    std::vector<float> start;
    std::vector<float> softness;
    std::vector<float> expected;
  };
  const Case cases[] = {
      // The cooler point closes on the hotter at its own softness, 1 - e^(-0.01) in one step.
      {true, {1, 0}, {0.5f, 0.5f}, {1, 1 - std::exp(-0.01f)}},
      {true, {0, 1}, {0.5f, 0.5f}, {1 - std::exp(-0.01f), 1}},
      // Not on fire, a lone point goes out: e^(-0.06) in one step.
      {false, {1}, {1}, {std::exp(-0.06f)}},
  };
  for (const Case& test : cases) {
    const Ref<LocalFirePropagationMap> map = Plank();
    map->Points.resize(test.start.size());
    for (size_t i = 0; i < test.start.size(); ++i) {
      map->Points[i] = {.LocalPoint = {static_cast<float>(i) * 0.2f, 0}, .Softness = test.softness[i]};
      // Only the first point lists the second. The second case therefore shows that heat also
      // flows back along a link stored on one side.
      if (i == 0 && test.start.size() > 1) map->Points[i].NeighbourIndices = {1};
    }
    // With these values both exponents fit a step of 0.02 seconds: 0.5 * 1 * 0.02 = 0.01 for the
    // spread and 3 * 0.02 = 0.06 for the fading. The cool point thus reaches about 0.00995, and
    // the lone one drops to about 0.942.
    map->FireSpreadSpeed = 1;
    map->FireIntensityDampening = 3;
    if (test.onFire) map->phys->Ignite(true);
    for (size_t i = 0; i < test.start.size(); ++i) map->Points[i].FireIntensity = test.start[i];
    map->IgniteAt({1000, 1000});  // wakes it; the nearest point is already at 1
    // IgniteAt raises the points nearest to it, in the first case the one at 0.2 that has to start
    // from 0, so the starting values are written once more.
    for (size_t i = 0; i < test.start.size(); ++i) map->Points[i].FireIntensity = test.start[i];

    // Called by hand with no frame in between, so exactly one step is measured.
    map->OnPhysicsStep();
    for (size_t i = 0; i < test.expected.size(); ++i)
      EXPECT_NEAR(map->Points[i].FireIntensity, test.expected[i], 1e-5f) << test.onFire << " " << i;
    // Gone before the next plank is spawned in its place, or its fire might pass to that one.
    Destroy(map->object);
    Frames();
  }
}

TEST_F(FireSpread, IgnitingFarAwayLightsTheEndNearestToIt) {
  const Ref<LocalFirePropagationMap> map = Plank();
  map->IgniteAt({100, 0.1f});
  // The points within a grid step of the end, and the nearest, which may lie a little further in.
  const float reach = 2.5f - 1.5f * map->GridStep;
  EXPECT_GT(FireFront(*map, 1), reach);
  for (const Point& point : map->Points)
    if (point.LocalPoint.x < reach) {
      // Exactly zero: lighting one end must not warm the rest of the plank at once.
      EXPECT_EQ(point.FireIntensity, 0) << point.LocalPoint.x;
    }
}

TEST_F(FireSpread, PicksOnlyPointsThatBurnEnough) {
  const Ref<LocalFirePropagationMap> map = Plank();
  // With nothing burning there is no index to give, and -1 stands for that.
  EXPECT_EQ(map->GetRandomFireyIndex(0.05f), -1);
  map->Points[4].FireIntensity = 0.5f;
  // The pick is random and may land on a point that does not burn, so -1 is a valid answer even
  // though point 4 burns.
  for (int i = 0; i < 20; ++i) EXPECT_THAT(map->GetRandomFireyIndex(0.05f), testing::AnyOf(-1, 4));
  // Enough tries that the burning point should turn up at least once.
  int found = 0;
  for (int i = 0; i < 200; ++i) found += map->GetRandomFireyIndex(0.05f) == 4;
  EXPECT_GT(found, 0);
  // A point exactly at the threshold does not count as burning enough.
  EXPECT_EQ(map->GetRandomFireyIndex(0.5f), -1);
}

TEST_F(FireSpread, ACloserPointTakesTheSlotOfTheOneBeforeIt) {
  const Ref<LocalFirePropagationMap> map = Plank();
  map->Points.clear();
  map->GridStep = 0.2f;
  // The order matters: seen from point 0, the candidates at 0.3, 0.2 and 0.1 come ever closer, so
  // each takes the slot of the last and only index 3 remains.
  for (const float x : {0.f, 0.3f, 0.2f, 0.1f, 0.5f}) map->Points.push_back({.LocalPoint = {x, 0}});
  map->CalculateNeighbours();
  // Each nearer point replaces the one in the first slot instead of pushing it on; 0.5 is out of reach.
  EXPECT_THAT(map->Points[0].NeighbourIndices, testing::ElementsAre(3));
  // From 0.5, index 1 is 0.2 away and comes first. Index 2, at 0.3, is further and is added after
  // it, while the points 0.4 and 0.5 away are not taken.
  EXPECT_THAT(map->Points[4].NeighbourIndices, testing::ElementsAre(1, 2));
}

TEST_F(FireSpread, AFireLitAtOneEndOfAPlankCreepsAlongIt) {
  const Ref<LocalFirePropagationMap> map = Plank();
  // Drawn at random, a very low softness may hold the fire up for a long while.
  for (Point& point : map->Points) point.Softness = 0.5f;
  const Vec2 end = map->object->TransformPoint({-2.5f, 0});
  map->phys->Ignite(true, end);
  EXPECT_LT(FireFront(*map), -2);
  // Counted before any time passes, as the base for the two later counts.
  const int lit = Burning(*map);
  // Kept burning: a fire may die down by chance.
  const auto keepBurning = [&] {
    // Lit again at the same end, so a relight cannot carry the fire ahead. Returning false makes
    // RunUntil use up its whole time.
    if (!map->phys->OnFire()) map->phys->Ignite(true, end);
    return false;
  };
  RunUntil(keepBurning, 2);
  const int early = Burning(*map);
  RunUntil(keepBurning, 4);
  // Six seconds after the start in all, against two for the count before.
  const int later = Burning(*map);
  EXPECT_GT(early, lit);
  EXPECT_GT(later, early);
  EXPECT_LT(early, static_cast<int>(map->Points.size()) / 2) << "it should creep, not leap";
}

TEST_F(FireSpread, ABurningPlankIsHeardAsTheFireLoopUntilItGoesOut) {
  const Ref<LocalFirePropagationMap> map = Plank({3, 0.1f});
  // Empties the list, so the clip found below must have started after the plank was lit.
  audio::TakeStarted();
  // A small fire may go out by chance within seconds: keep it lit.
  RunUntil(
      [&] {
        if (!map->phys->OnFire()) map->phys->Ignite(true);
        return false;
      },
      3);
  const Vec2i cell = Sound()->WorldToGrid(map->object->Position());
  // Returns the chunk that the fire already uses, which is why it can be expected to be dirty and
  // playing.
  const Ref<FireLoopChunkBehaviour> chunk = Sound()->GetOrCreateChunkAt(cell.x, cell.y);
  ASSERT_TRUE(chunk->Dirty);
  EXPECT_TRUE(chunk->object->IsActive());
  EXPECT_TRUE(chunk->AudioSource->IsPlaying());
  EXPECT_GT(chunk->AudioSource->volume, 0.1f);
  EXPECT_THAT(audio::TakeStarted(), testing::Contains(testing::Field(&audio::StartedClip::clip,
                                                                     Load<AudioClip>("Audio/fire_loop"))));

  map->phys->Extinguish();
  // Within this second the chunk has to fade out and switch itself off.
  RunFor(1);
  EXPECT_FALSE(chunk->Dirty);
  EXPECT_FALSE(chunk->object->IsActive());
}

TEST_F(FireSpread, ChunksCoverTheMapAndTakeInWhatLiesBeyondIt) {
  const Ref<FireLoopSoundControllerBehaviour> sound = Sound();
  const Vec2i size = sound->ChunkGridSize;
  // Rounded up, so that the rest of the hall is covered too: 816 / 5 = 163.2 gives 164, and 159 /
  // 5 = 31.8 gives 32.
  EXPECT_EQ(size, Vec2i(164, 32));  // the hall's 816 by 159, in fives
  struct Case {
    Vec2 position;
    Vec2i cell;
  };
  const Vec2 origin = sound->Origin;
  // The offset (7.5, 12.5) is (1.5, 2.5) cells, and both round to 2. Positions far outside are
  // clamped to the nearest edge cell.
  for (const auto& [position, cell] :
       {Case{origin, {0, 0}}, Case{origin + Vec2(7.5f, 12.5f), {2, 2}},  // halves go to even
        Case{{-5000, 20}, {0, 4}}, Case{{5000, 5000}, {size.x - 1, size.y - 1}}})
    EXPECT_EQ(sound->WorldToGrid(position), cell) << position.x;

  // Indices are clamped like positions: -3 becomes 0, and 1000 becomes the last row.
  EXPECT_EQ(sound->GetOrCreateChunkAt(-3, 1000), sound->GetOrCreateChunkAt(0, size.y - 1));
  // A fire beyond the map is heard from the chunk at its edge, which stays at its own place
  // instead of moving out to the fire.
  sound->FuzzySetVolumeAt({-5000, 0}, 1, 1);
  const Ref<GameObject> edge = sound->GetOrCreateChunkAt(0, 0)->object;
  EXPECT_EQ(edge->Name(), "FIRE CHUNK [0,0]");
  EXPECT_TRUE(edge->IsActive());
  EXPECT_EQ(edge->Position(), origin);
}

TEST_F(FireSpread, AChunkFollowsTheLoudestFireAndFadesAlone) {
  const Ref<FireLoopSoundControllerBehaviour> sound = Sound();
  const Vec2 place{10, 2};
  sound->FuzzySetVolumeAt(place, 0.8f, 0.5f);
  const Vec2i cell = sound->WorldToGrid(place);
  const Ref<FireLoopChunkBehaviour> chunk = sound->GetOrCreateChunkAt(cell.x, cell.y);
  // The last argument is the share of the way to the new volume: from 0 towards 0.8 by half gives
  // 0.4.
  EXPECT_FLOAT_EQ(chunk->AudioSource->volume, 0.4f);
  sound->FuzzySetVolumeAt(place, 0.2f, 0.5f);
  // A quieter fire does not pull the chunk down. Otherwise the order in which fires report would
  // decide the volume.
  EXPECT_FLOAT_EQ(chunk->AudioSource->volume, 0.4f);
  sound->FuzzySetVolumeAt(place, 0.8f, 0.5f);
  // Halfway from 0.4 to 0.8.
  EXPECT_FLOAT_EQ(chunk->AudioSource->volume, 0.6f);

  // Set by hand, so that the fade is timed from a known volume. It has to end between 0.4 and 0.5
  // seconds later.
  chunk->AudioSource->volume = 0.5f;
  RunFor(0.4f);
  EXPECT_TRUE(chunk->Dirty);
  RunFor(0.1f);
  EXPECT_FALSE(chunk->Dirty);
  EXPECT_FALSE(chunk->object->IsActive());
  EXPECT_FALSE(chunk->AudioSource->IsPlaying());
}

TEST_F(FireSpread, ABrazierKeepsItsPatchSoundingUntilItIsWet) {
  const Ref<GameObject> brazier = SpawnItem("Brazier", {-6, 0.6f});
  RunFor(0.5f);
  const Vec2i cell = Sound()->WorldToGrid(brazier->Find("Fire")->Position());
  const Ref<FireLoopChunkBehaviour> chunk = Sound()->GetOrCreateChunkAt(cell.x, cell.y);
  EXPECT_TRUE(chunk->Dirty);
  EXPECT_NEAR(chunk->AudioSource->volume, 0.8f, 0.05f);
  const Ref<PhysicalBehaviour> body = brazier->GetComponent<PhysicalBehaviour>();
  // The wetness is renewed at each check, so the brazier cannot dry and light up again while its
  // chunk fades.
  EXPECT_TRUE(RunUntil([&] { return body->Wetness = 1, !chunk->Dirty; }, 1.2f));
}

TEST_F(FireSpread, ATreeLosesItsLeavesWhenNearlyBurntThrough) {
  const Ref<GameObject> tree = SpawnItem("Tree", {0, 2.1f});
  Frames(2);
  const Ref<FoliageBehaviour> leaves = tree->GetComponentInChildren<FoliageBehaviour>();
  ASSERT_TRUE(leaves);
  const Ref<PhysicalBehaviour> body = tree->GetComponent<PhysicalBehaviour>();
  const Symbol burn("_BurnProgress");
  for (const float progress : {0.5f, 0.505f, 0.9f}) {
    // Set directly, so no fire has to burn the tree down. Each value gets a frame to reach the
    // leaves.
    body->BurnProgress = progress;
    Frames(1, true);
  }
  // At 0.9 the leaves are still there and show the latest value, and at 0.95 they are gone, so the
  // limit lies between the two.
  EXPECT_TRUE(leaves->object->IsActive());
  EXPECT_FLOAT_EQ(leaves->Renderer->values.GetFloat(burn), 0.9f);
  body->BurnProgress = 0.95f;
  Frames(1, true);
  EXPECT_FALSE(leaves->object->IsActive());
}

TEST_F(FireSpread, ABurnableSpriteOnAnotherMaterialIsOnlyWarnedOf) {
  const Ref<GameObject> plain = SpawnItem("Stretchable plank", {0, 1});
  plain->AddComponent<BurnableSpriteBehaviour>();
  // Taking the log also empties it, so the checks below see only warnings that come after this
  // one.
  EXPECT_THAT(TakeLog().warnings, testing::Contains("Incorrect material set on Stretchable plank"));
  // The wooden things that burn down char as they go, the trunks of tree and bush too.
  for (const char* item : {"Large crate", "Tree", "Bush"}) {
    EXPECT_TRUE(SpawnItem(item, {4, 2})->GetComponent<BurnableSpriteBehaviour>()) << item;
    EXPECT_THAT(TakeLog().warnings, testing::Not(testing::Contains(testing::HasSubstr("Incorrect material"))))
        << item;
  }
  const Ref<GameObject> plank = SpawnItem("Long plank", {0, 2});
  EXPECT_THAT(TakeLog().warnings, testing::Not(testing::Contains(testing::HasSubstr("Incorrect material"))));
  const Ref<PhysicalBehaviour> body = plank->GetComponent<PhysicalBehaviour>();
  body->BurnProgress = 0.4f;
  Frames(1);
  // One frame is enough to carry the progress from the body to the value its sprite is drawn with.
  EXPECT_FLOAT_EQ(body->spriteRenderer->values.GetFloat(Symbol("_BurnProgress")), 0.4f);
}

TEST_F(FireSpread, EveryWoodenPartOfTheCatalogCharsAsItBurns) {
  const std::set<std::string_view> wooden{"Wood", "Cardboard", "CrossbowBolt", "BoatHull"};
  for (const auto& item : CatalogBehaviour::Main->Spawnables()) {
    const Ref<GameObject> root = SpawnItem(item->name, {0, 2});
    // Inactive parts count too, since they may be switched on later.
    for (const auto& body : root->GetComponentsInChildren<PhysicalBehaviour>(Search::IncludeInactive)) {
      if (!body->Properties || !wooden.contains(body->Properties->name)) continue;
      // A sprite drawn by a shader of its own, such as a stretchable one, keeps it.
      const Ref<SpriteRenderer> sprite = body->object->GetComponent<SpriteRenderer>();
      // Parts without a sprite are skipped. A sprite with no material set is still checked.
      if (!sprite || (sprite->material && sprite->material->name != "BurnableSpriteShader")) continue;
      EXPECT_TRUE(body->object->GetComponent<BurnableSpriteBehaviour>())
          << item->name << ": " << Utils::GetHierachyPath(body->object);
    }
    // Removed, with a frame to let it go, before the next item is spawned in the same place.
    Destroy(root);
    Frames(1);
  }
  // The log is not taken inside the loop, so this covers the warnings of the whole catalog.
  EXPECT_THAT(TakeLog().warnings, testing::Not(testing::Contains(testing::HasSubstr("Incorrect material"))));
}

TEST_F(FireSpread, AFireMeshKeepsAnUnsavedChildThatGoesWithIt) {
  const Ref<GameObject> holder = CreateObject("Holder");
  holder->AddComponent<FireMeshBehaviour>();
  // Looked up before any frame runs, so adding the component has to create the child at once.
  const Ref<GameObject> child = holder->Find("fire_renderer");
  ASSERT_TRUE(child);
  EXPECT_TRUE(child->GetComponent<Optout>());
  const Ref<MeshRenderer> renderer = child->GetComponent<MeshRenderer>();
  ASSERT_TRUE(renderer);
  Frames(2);
  // Nothing burns here, so the mesh exists but has no triangles to draw.
  EXPECT_TRUE(renderer->mesh->triangles.empty());
  // Only the component is destroyed and the holder stays, so the child will not go by itself: the
  // component has to remove it.
  Destroy(holder->GetComponent<FireMeshBehaviour>());
  Frames(1);
  EXPECT_FALSE(child);
}

}  // namespace
}  // namespace game
