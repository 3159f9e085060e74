/*
 * Puts marks on surfaces by sending them decal messages, directly or through soap, droplets and a
 * shot fruit, and then reads the marks back. Stain sends the message and MarksOn gathers the
 * results from the target's controllers. Mark positions and scales are in the surface's own space,
 * so checks on turned or stretched objects convert them to the world first.
 */
#include <algorithm>
#include <random>

#include "bodies/blood/droplet_emitter.h"
#include "core/messages.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite.h"
#include "frontend/settings/preferences.h"
#include "support/engine_test.h"
#include "weapons/ballistics/shot.h"
#include "world/environment/decals/decal_controller.h"
#include "world/environment/decals/decal_marks.h"

namespace game {
namespace {

class Decals : public SandboxTest {
 protected:
  static void Stain(Ref<GameObject> target, Vec2 point, std::string_view kind = "Decals/Blood") {
    target->Send<msg::Decal>({Load<DecalDescriptor>(kind), point, colors::kRed});
  }
  static std::vector<DecalMarks::Mark> MarksOn(Ref<GameObject> target) {
    std::vector<DecalMarks::Mark> all;
    // A target can carry several controllers, and one may have no Marks yet.
    for (Ref<DecalControllerBehaviour> layer : target->GetComponents<DecalControllerBehaviour>())
      if (layer->Marks())
        all.insert(all.end(), layer->Marks()->Marks().begin(), layer->Marks()->Marks().end());
    return all;
  }

  const Ref<GameObject> floor = FindObject("Floor");
};

TEST_F(Decals, KeepTheirDistanceFromTheirOwnKindOnly) {
  for (float x : {0.f, 0.05f, 0.3f}) Stain(floor, {x, 0});
  Stain(floor, {0, 0}, "Decals/BlastMark");
  UserPreferenceManager::Current().Decals = false;
  Stain(floor, {5, 0});
  // Of the blood marks, the one at 0.05 is too close to the first and is dropped. The blast mark
  // is of another kind and stays, and the stain at 5 comes after the preference is off: 2 + 1 = 3.
  EXPECT_EQ(MarksOn(floor).size(), 3u);
}

TEST_F(Decals, KeepTheirSizeOnATiltedAndStretchedObject) {
  const Ref<GameObject> crate = SpawnItem("Crate", {0, 3});
  crate->SetRotation(45);
  crate->SetLocalScale({-2, 1});
  Stain(crate, {0, 3});
  // Multiplying by the crate's stretch, without its mirroring sign, gives the size in the world,
  // which must be equally wide and high.
  const Vec2 size = MarksOn(crate).at(0).scale * Vec2(2, 1);
  EXPECT_FLOAT_EQ(size.x, size.y);
  EXPECT_NEAR(size.x, 1.1f, 0.1f);
}

TEST_F(Decals, AMarkInTheFrameOfAClearSurvives) {
  Stain(floor, {0, 0});
  floor->GetComponent<DecalControllerBehaviour>()->Clear();
  // The same point again: a cleared mark must not count as a neighbour that keeps the new one
  // away, nor may the clear take the new one with it.
  Stain(floor, {0, 0});
  Frames(2);
  EXPECT_EQ(MarksOn(floor).size(), 1u);
}

// Many marks are looked up by square of the surface; the answer must be the one that looking at all of them
// gives.
TEST_F(Decals, FindTheirNeighboursAmongManyOnATurnedAndStretchedSurface) {
  const Ref<GameObject> crate = SpawnItem("Crate", {0, 3});
  crate->SetRotation(30);
  crate->SetLocalScale({-2, 0.5f});
  // A fixed seed, so that a failure can be repeated.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> across(-1.2f, 1.2f);
  for (int i = 0; i < 400; ++i) Stain(crate, crate->TransformPoint({across(random), across(random)}));
  const Ref<DecalMarks> marks = crate->GetComponent<DecalControllerBehaviour>()->Marks();
  // Many of the 400 stains fall too close to another and are dropped, hence the lower bound.
  ASSERT_GT(marks->Marks().size(), 100u);

  // The reference answer: the distance to each mark, measured in the world.
  const auto nearAny = [&](Vec2 point, float radius) {
    return std::ranges::any_of(marks->Marks(), [&](const DecalMarks::Mark& mark) {
      return Distance(marks->object->TransformPoint(mark.position), point) < radius;
    });
  };
  int near = 0, far = 0;
  for (const float degrees : {30.f, 100.f}) {
    crate->SetRotation(degrees);  // the marks move with it
    for (const float radius : {0.02f, 0.1f, 0.4f})
      for (int i = 0; i < 300; ++i) {
        // Drawn in the crate's space, so the points stay around the surface after it turns.
        const Vec2 point = crate->TransformPoint({across(random), across(random)});
        const bool expected = nearAny(point, radius);
        ASSERT_EQ(marks->HasMarkNear(point, radius), expected)
            << point.x << ", " << point.y << " within " << radius;
        ++(expected ? near : far);
      }
  }
  // With both answers frequent among the 1800 lookups, a lookup that gives the same reply each
  // time cannot pass.
  EXPECT_GT(near, 100);
  EXPECT_GT(far, 100);
}

TEST_F(Decals, AreOneDrawCallHoweverMany) {
  LookAt({0, 1}, 5);
  Stain(floor, {0, 0});
  const int withOne = Frames(2, true).drawCalls;
  // From -7 to 7.85, spaced 0.15 apart.
  for (int i = 0; i < 100; ++i) Stain(floor, {i * 0.15f - 7, 0});
  EXPECT_EQ(Frames(1, true).drawCalls, withOne);
}

TEST_F(Decals, SoapCleansAsItSlides) {
  for (float x : {-3.f, 1.f, 4.f}) Stain(floor, {x, 0});
  const Ref<GameObject> soap = SpawnItem("Soap", {0, 0.2f});
  RunFor(0.5f);
  EXPECT_EQ(MarksOn(floor).size(), 2u);
  // Sliding right takes the soap over the mark at 4, while the one at -3 lies behind it.
  soap->GetComponent<Rigidbody>()->SetVelocity({4, 0});
  RunFor(2);
  EXPECT_EQ(MarksOn(floor).size(), 1u);
}

TEST_F(Decals, DropletsLandOnAnythingButTheirOwnItem) {
  const Ref<GameObject> crate = SpawnItem("Crate", {0, 0.5f});
  const auto emitter =
      Instantiate(Load<Prefab>("Prefabs/Droplets"), crate)->GetComponent<FancyBloodSplatController>();
  emitter->AmountRange = {3.5f, 3.5f};
  emitter->TriggerOnCollide = true;
  int landings = 0;
  emitter->OnCollide.Add(nullptr, [&] { ++landings; });
  RunFor(2);
  // The amount of 3.5 is rounded to 4 droplets, not cut to 3.
  EXPECT_EQ(landings, 4);
  EXPECT_TRUE(MarksOn(crate).empty());
  EXPECT_FALSE(emitter);
}

TEST_F(Decals, AShotFruitSpattersAgainWithAReusedEffect) {
  const Ref<GameObject> fruit = SpawnItem("Watermelon", {0, 0.3f});
  for (float side : {1.f, -1.f}) {
    RunFor(0.2f);
    fruit->Send<msg::Shot>(
        {.normal = {side, 0}, .point = {0.3f * side, 0.8f}, .damage = 10, .cartridge = {}});
    RunFor(3);
    // Multiplying by the side lets one check serve both directions: the first mark must lie on the
    // side the shot's normal points to.
    EXPECT_GT(MarksOn(floor).at(0).position.x * side, 0.3f);
    // Without this the second round would read a mark of the first.
    floor->GetComponent<DecalControllerBehaviour>()->Clear();
  }
}

}  // namespace
}  // namespace game
