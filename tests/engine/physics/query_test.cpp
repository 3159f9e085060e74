/*
 * Checks casts, overlaps, point lookups and outline tracing against shapes whose coordinates can
 * be worked out by hand. The lookups meant for many points, PointQueries and PointGrid, are
 * compared with plain ColliderAt() at random points, also after colliders have moved, come or
 * gone. Fixed seeds give the same points in each run.
 */
#include "engine/math/random.h"
#include "engine/physics/geometry/outline.h"
#include "engine/render/sprite_renderer.h"
#include "physics_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class Queries : public PhysicsTest {
 protected:
  /// Open at the top, with walls and a bottom one unit thick.
  static Ref<PolygonCollider> Cup() {
    const Ref<PolygonCollider> cup = CreateObject("Cup")->AddComponent<PolygonCollider>();
    // A concave path: the hollow spans x from 1 to 3 and starts at y = 1, so a point in it is
    // within the bounds but outside the shape.
    cup->SetPath({{0, 0}, {4, 0}, {4, 3}, {3, 3}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
    return cup;
  }
};

TEST_F(Queries, CastsGiveOneHitPerColliderNearestFirstAndSkipWhereTheyStart) {
  const Ref<Collider> far = Box({10, 2}), cup = Cup(), zone = Box({7, 2});
  zone->SetIsTrigger(true);
  far->object->SetLayer(Layer::Bounds);

  const RayHits hits = physics::RaycastAll({-2, 2}, {5, 0});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_THAT(hits[0].point, IsAt(0, 2));
  EXPECT_THAT(hits[0].normal, IsAt(-1, 0));
  EXPECT_EQ(hits[0].collider, cup);
  EXPECT_EQ(hits[1].collider, zone);
  // The far box is one unit wide, so its near face is at 9.5, which is 11.5 from the start at -2.
  EXPECT_FLOAT_EQ(hits[2].distance, 11.5f);

  // Starts inside the cup's left wall, so the cup gives no hit, and the filter drops the trigger
  // on the way to the far box.
  EXPECT_EQ(physics::Raycast({0.5f, 2}, kRight, 20, QueryFilter().WithoutTriggers()).value().collider, far);
  EXPECT_EQ(physics::Linecast({-2, 2}, {20, 2}, Layer::Bounds).value().collider, far);
  // The cup's face is 2 away from the start, just out of reach.
  EXPECT_FALSE(physics::Raycast({-2, 2}, kRight, 1.99f));
  EXPECT_THAT(physics::Raycast({2, 9}, kDown).value().point, IsAt(2, 1));
  // The opening is 2 wide, so a circle of radius 0.9 still fits through and touches the bottom at
  // y = 1.
  EXPECT_THAT(physics::CircleCast({2, 9}, 0.9f, kDown).value().point, IsAt(2, 1));
  // The rim's corner (1, 3) is 0.6 to the side of the centre, so the circle of radius 1 stops 0.8
  // above it, at y = 3.8: 9 - 3.8 = 5.2.
  EXPECT_NEAR(physics::CircleCast({1.6f, 9}, 1, kDown).value().distance, 5.2f, 1e-4) << "catches on the rim";
}

TEST_F(Queries, OverlapsAndClosestPointsAreExactUnderMirroring) {
  const Ref<Collider> cup = Cup(), pebble = Box({-4, 2});
  // Mirrors and widens the cup to x from -8 to 0, with its hollow from -6 to -2, so the pebble
  // hangs inside it.
  cup->object->SetLocalScale({-2, 1});
  // The circle ends at y = 1.005, just above the cup's bottom at 1.
  EXPECT_THAT(physics::OverlapCircle({-4, 2}, 0.995f), ElementsAre(pebble));
  EXPECT_THAT(physics::OverlapCircle({-4, 2}, 9), UnorderedElementsAre(cup, pebble));
  EXPECT_EQ(physics::OverlapCircle({-4, 2}, 9, QueryFilter().AtMost(1)).size(), 1u);
  // Turned by 90 degrees the box lies flat above the rim. Unturned it would reach down into the
  // pebble, whose top is at 2.5.
  EXPECT_THAT(physics::OverlapBox({-4, 4}, {0.1f, 4}, 90), IsEmpty());
  EXPECT_THAT(physics::OverlapCollider(pebble), IsEmpty());
  EXPECT_NEAR(pebble->SeparationFrom(cup).distance, 0.5f, 1e-5);
  // Lowers the pebble's underside from 1.5 to 0.9, which is 0.1 into the cup's bottom.
  pebble->SetOffset({0, -0.6f});
  EXPECT_THAT(physics::OverlapCollider(pebble), ElementsAre(cup));
  std::vector<Ref<Collider>> kept{pebble, pebble};
  EXPECT_EQ(physics::OverlapCollider(pebble, {}, kept), 1);
  EXPECT_THAT(kept, ElementsAre(cup)) << "the list is cleared first";
  EXPECT_EQ(physics::OverlapCircle({-4, 2}, 9, {}, kept), 2);
  EXPECT_THAT(kept, UnorderedElementsAre(cup, pebble));

  // Disabling a collider hides it from world queries, while questions put to the collider itself
  // keep their answers.
  for (const bool enabled : {true, false}) {
    cup->enabled = enabled;
    EXPECT_THAT(cup->ClosestPoint({-2.5f, 2.5f}), IsAt(-2, 2.5f));
    EXPECT_THAT(cup->ClosestPoint({-1, 2}), IsAt(-1, 2));
    EXPECT_EQ(cup->WorldBounds(), (Bounds{{-8, 0}, {0, 3}}));
    EXPECT_EQ(bool(physics::ColliderAt({-1, 2})), enabled);
  }
}

TEST_F(Queries, CapsulesAreRoundAndEdgesHaveTwoSides) {
  const Ref<CapsuleCollider> capsule = CreateObject("Capsule")->AddComponent<CapsuleCollider>();
  capsule->SetSize({1, 3});
  EXPECT_TRUE(capsule->Contains({0, 1.49f}));
  // The cap has radius 0.5 around (0, 1). This point is about 0.64 from there, though a box of the
  // same size would contain it.
  EXPECT_FALSE(capsule->Contains({0.45f, 1.45f}));
  CreateObject("Edge")->AddComponent<EdgeCollider>()->SetPoints(std::vector<Vec2>{{5, -1}, {5, 0}, {5, 1}});
  EXPECT_THAT(physics::Raycast({4, 0}, kRight).value().normal, IsAt(-1, 0));
  EXPECT_THAT(physics::Raycast({6, 0}, kLeft).value().normal, IsAt(1, 0));
}

TEST_F(Queries, CollidersWithoutASizeTakeItFromTheSprite) {
  // An L, four units wide and two high, with the origin at its corner.
  Pixmap picture(40, 20);
  for (int y = 0; y < 20; ++y) {
    // At 10 pixels per unit, the lower ten rows are 4 units wide and the upper ten only 1, which
    // leaves the notch probed at (1.5, 1.5).
    for (int x = 0; x < (y < 10 ? 40 : 10); ++x) picture.At(x, y).a = 255;
  }
  const Ref<GameObject> object = CreateObject("Bracket");
  object->AddComponent<SpriteRenderer>()->sprite =
      MakeAsset<Sprite>(MakeAsset<Texture>(picture), Vec2(), 10.f);
  const Ref<Collider> traced = object->AddComponent<PolygonCollider>();
  EXPECT_TRUE(traced->Contains({0.5f, 1.5f}) && traced->Contains({3.5f, 0.5f}));
  EXPECT_FALSE(traced->Contains({1.5f, 1.5f}));
  object->AddComponent<BoxCollider>();
  object->AddComponent<CapsuleCollider>();
  // Asks the colliders of a copy, so the size taken from the sprite has to hold for instantiated
  // objects too.
  for (Ref<Collider> collider : Instantiate(object)->GetComponents<Collider>()) {
    EXPECT_EQ(collider->WorldBounds(), (Bounds{{0, 0}, {4, 2}})) << collider->Describe();
  }
}

TEST_F(Queries, ManyPointsInOneAreaSeeWhatSinglePointQueriesSee) {
  const Ref<Collider> cup = Cup(), pebble = Box({6, 2}), zone = Box({2, 2.5f});
  zone->SetIsTrigger(true);
  const physics::PointQueries solid({{-1, -1}, {7, 4}}, QueryFilter().WithoutTriggers());
  RandomStream random(3);
  for (int i = 0; i < 200; ++i) {
    // Also points outside the area, which it hands on to the world.
    const Vec2 point{random.Range(-2.f, 8.f), random.Range(-2.f, 5.f)};
    EXPECT_EQ(solid.ColliderAt(point), physics::ColliderAt(point, QueryFilter().WithoutTriggers()))
        << point.x << ", " << point.y;
  }
  EXPECT_TRUE(solid.Clear({{4.2f, 1}, {5.3f, 3.5f}})) << "the trigger is not seen";
  // Clear() may say no for an empty place, as it goes by bounds. This strip is in the cup's hollow
  // but dips 0.1 below the top of its bounds at y = 3.
  EXPECT_FALSE(solid.Clear({{2, 2.9f}, {2.5f, 3.5f}})) << "the box of the cup, though not the cup itself";
  EXPECT_FALSE(solid.Clear({{6.8f, 3}, {7.5f, 3}})) << "reaches out of the area";

  // The queries were built before these changes and must still not return a collider that is now
  // inactive or disabled.
  pebble->object->SetActive(false);
  EXPECT_FALSE(solid.ColliderAt({6, 2}));
  cup->enabled = false;
  EXPECT_FALSE(solid.ColliderAt({0.5f, 2}));

  // More than it keeps: it asks the world for each point.
  for (int i = 0; i < 60; ++i) Box({0.1f * static_cast<float>(i), 10}, {0.05f, 0.05f});
  const physics::PointQueries crowded({{-1, 9}, {7, 11}}, {});
  EXPECT_TRUE(crowded.ColliderAt({3, 10}));
  // The strip lies above the tiny boxes, whose tops are at 10.025, yet a crowded area doesn't
  // report it as clear.
  EXPECT_FALSE(crowded.Clear({{3.02f, 10.3f}, {3.03f, 10.4f}}));
}

TEST_F(Queries, AGridOfPointsSeesWhatSinglePointQueriesSeeAsTheWorldChanges) {
  const Ref<Collider> cup = Cup(), pebble = Box({6, 2}), zone = Box({2, 2.5f});
  zone->SetIsTrigger(true);
  const Ref<Rigidbody> falling = Crate({9, 6});
  // Sixty slivers, 0.01 apart, between x = 4.55 and 5.14. The one with i = 25 is at 4.8, where the
  // lookup below finds it.
  for (int i = 0; i < 60; ++i) Box({4.55f + 0.01f * static_cast<float>(i), 4.5f}, {0.005f, 0.5f});
  const QueryFilter solid = QueryFilter().WithoutTriggers();
  physics::PointGrid grid(solid);
  RandomStream random(3);
  const auto agrees = [&](const char* when) {
    for (int i = 0; i < 300; ++i) {
      const Vec2 point{random.Range(-2.f, 11.f), random.Range(-2.f, 8.f)};
      // A failed ASSERT returns from this lambda only, so the test goes on with its later stages.
      ASSERT_EQ(grid.ColliderAt(point), physics::ColliderAt(point, solid))
          << when << ": " << point.x << ", " << point.y;
    }
  };
  agrees("at first");
  EXPECT_EQ(grid.ColliderAt({6, 2}), pebble);
  EXPECT_TRUE(grid.ColliderAt({4.8f, 4.5f})) << "in a square too crowded to keep";

  // No step runs between the move and the lookups, so the grid has to notice changes made by hand
  // at once.
  pebble->object->SetPosition({6, 5});
  EXPECT_FALSE(grid.ColliderAt({6, 2}));
  EXPECT_EQ(grid.ColliderAt({6, 5}), pebble);
  const Ref<Collider> late = Box({0.5f, 6});
  cup->enabled = false;
  EXPECT_EQ(grid.ColliderAt({0.5f, 6}), late);
  EXPECT_FALSE(grid.ColliderAt({0.5f, 0.5f}));
  agrees("after moves by hand");

  const Vec2 before = falling->object->Position();
  EXPECT_EQ(grid.ColliderAt(before), ColliderOf(falling));
  Frames(30);
  EXPECT_FALSE(grid.ColliderAt(before)) << "the crate has fallen";
  agrees("after steps");
  EXPECT_FALSE(grid.ColliderAt({kInfinity, 0}));
  EXPECT_FALSE(grid.ColliderAt({std::nanf(""), 0}));
}

TEST_F(Queries, ALayerOfFewCollidersIsSeenAsItsCollidersComeMoveAndGo) {
  std::vector<Ref<BoxCollider>> walls;
  for (int i = 0; i < 3; ++i) {
    walls.push_back(Box({3.f * static_cast<float>(i), 0}));
    walls.back()->object->SetLayer(Layer::Bounds);
  }
  const Ref<Rigidbody> crate = Crate({1.5f, 0});
  const auto wallAt = [](Vec2 point) { return physics::ColliderAt(point, Layer::Bounds); };
  // Throws if nothing is hit, as value() does on an empty optional. The ray ends at x = 15.
  const auto firstWall = [] { return physics::Raycast({-5, 0}, kRight, 20, Layer::Bounds).value().collider; };
  EXPECT_EQ(wallAt({3, 0}), walls[1]);
  EXPECT_FALSE(wallAt({1.5f, 0})) << "the crate is on another layer";
  EXPECT_EQ(firstWall(), walls[0]);
  // Spans x from -0.5 to 3.5, so it meets the walls at 0 and 3 but not the one at 6.
  EXPECT_THAT(physics::OverlapBox({1.5f, 0}, {4, 0.5f}, 0, Layer::Bounds),
              UnorderedElementsAre(walls[0], walls[1]));

  walls[0]->object->SetActive(false);
  EXPECT_EQ(firstWall(), walls[1]);
  walls[1]->object->SetLayer(Layer::Objects);
  EXPECT_EQ(firstWall(), walls[2]);
  EXPECT_FALSE(wallAt({3, 0}));
  walls[2]->object->SetPosition({9, 0});
  EXPECT_EQ(wallAt({9, 0}), walls[2]);
  crate->object->SetLayer(Layer::Bounds);
  EXPECT_EQ(firstWall(), ColliderOf(crate));
  Destroy(crate->object);
  Frames();
  EXPECT_EQ(firstWall(), walls[2]);

  // Past a few, the layer is searched like any other.
  for (int i = 0; i < 40; ++i)
    Box({20 + 0.5f * static_cast<float>(i), 0}, {0.2f, 0.2f})->object->SetLayer(Layer::Bounds);
  // The small boxes are 0.2 wide and 0.5 apart: 25.25 falls in the gap between 25.1 and 25.4,
  // while 25.05 is inside the box at 25.
  EXPECT_FALSE(wallAt({25.25f, 0}));
  EXPECT_TRUE(wallAt({25.05f, 0}));
  EXPECT_EQ(firstWall(), walls[2]);
  const physics::PointQueries area({{8, -1}, {40, 1}}, Layer::Bounds);
  EXPECT_EQ(area.ColliderAt({9, 0}), walls[2]);
  EXPECT_FALSE(area.Clear({{10, -0.5f}, {30, 0.5f}}));
}

TEST_F(Queries, ContainsAgreesWithPointOverlapsAlsoAtTheRim) {
  const Ref<Collider> cup = Cup(), box = Box({7, 1.5f}, {2, 1});
  box->object->SetRotation(30);
  const Ref<CircleCollider> ball = CreateObject("Ball")->AddComponent<CircleCollider>();
  ball->object->SetPosition({11, 1.5f});
  ball->SetRadius(1);
  RandomStream random(5);
  for (int i = 0; i < 3000; ++i) {
    const Vec2 point{random.Range(-1.f, 13.f), random.Range(-1.f, 4.f)};
    const Ref<Collider> found = physics::ColliderAt(point);
    // The three shapes lie apart, so a point is in one of them at most, and comparing with the
    // single collider found tests hits and misses alike.
    for (const Ref<Collider>& shape : {cup, box, Ref<Collider>(ball)})
      EXPECT_EQ(shape->Contains(point), found == shape) << point.x << ", " << point.y;
  }
  // Just within and beyond a corner and an edge.
  EXPECT_TRUE(cup->Contains({4.0000001f, 1.5f}));
  EXPECT_FALSE(cup->Contains({4.02f, 1.5f}));
  EXPECT_TRUE(cup->Contains({3.5f, 2.9999f}));
  EXPECT_FALSE(cup->Contains({2, 1.02f}));
}

TEST(Outlines, TracedNoiseIsCoveredByItsConvexPieces) {
  RandomStream random(1);
  for (int round = 0; round < 200; ++round) {
    constexpr int kSide = 14;
    bool solid[kSide][kSide];
    int pixels = 0;
    for (auto& row : solid) {
      // Sets the pixel first, then adds it as 0 or 1. The share of solid pixels grows from none in
      // round 0 to 99.5 percent in the last.
      for (bool& pixel : row) pixels += pixel = random.Value() < round / 200.f;
    }
    float outlined = 0, covered = 0;
    for (const Polygon& outline : TraceOutlines(kSide, kSide, [&](int x, int y) { return solid[y][x]; })) {
      outlined += SignedArea(outline);
      for (const Polygon& piece : ConvexPieces(outline, 8)) {
        ASSERT_LE(piece.size(), 8u);
        covered += SignedArea(piece);
      }
    }
    EXPECT_GE(outlined, 0.85f * pixels) << round;
    // The tolerance scales with the area, so for an empty picture both sums must be exactly 0.
    EXPECT_NEAR(covered, outlined, 0.03f * outlined) << round;
  }
}

TEST(Outlines, AStaircaseBecomesASlope) {
  const std::vector<Polygon> outlines = TraceOutlines(20, 20, [](int x, int y) { return y <= x; });
  ASSERT_EQ(outlines.size(), 1u);
  // Keeping each of the twenty steps would take far more than five corners, so the tracer has to
  // smooth them.
  EXPECT_LE(outlines[0].size(), 5u);
}

}  // namespace
}  // namespace engine
