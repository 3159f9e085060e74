/*
 * Dips bodies into lava pools and checks braking, heating, burning and splashing, first on small
 * pools built by hand and then on a whole map. In the exact tests a physics step is called
 * directly on the pool, so that one step can be compared with a formula; the others let time run.
 * Whether a body catches fire and which calls splash varies, so those checks retry, wait or accept
 * a range. Pools register in one static list, so a pool must be gone or inactive before another
 * test of the same place.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/physics.h"
#include "support/engine_test.h"
#include "world/environment/fire_loop_sound.h"
#include "world/environment/lava.h"

namespace game {
namespace {

// Counts the splash objects at the root of the scene at this moment, so splashes that have already
// been removed no longer count.
int Splashes() {
  int count = 0;
  for (const Ref<GameObject> root : RootObjects()) count += root->Name() == "LavaSplash";
  return count;
}

class Lava : public SandboxTest {
 protected:
  /// A pool of the given size whose lower left corner is at `corner`.
  static Ref<LavaBehaviour> Pool(Vec2 corner, Vec2 size) {
    const Ref<GameObject> pool = CreateObject("Pool");
    // The object's position is the centre of its box, half the size away from the corner.
    pool->SetPosition(corner + size * 0.5f);
    const Ref<BoxCollider> trigger = pool->AddComponent<BoxCollider>();
    trigger->SetSize(size);
    trigger->SetIsTrigger(true);
    const Ref<LavaBehaviour> lava = pool->AddComponent<LavaBehaviour>();
    lava->ImpactPrefab = Load<Prefab>("Prefabs/LavaSplash");
    return lava;
  }

  /// A crate floating in the air, of that mass, with ten grid points in a row along x from its centre.
  Ref<PhysicalBehaviour> Crate(Vec2 position, float mass) {
    const Ref<PhysicalBehaviour> body = SpawnItem("Crate", position)->GetComponent<PhysicalBehaviour>();
    Frames(1);
    body->rigidbody->SetGravityScale(0);
    body->rigidbody->SetMass(mass);
    // Replaces the body's own grid points by ten known ones, so that the share inside the lava can
    // be set in tenths.
    body->LocalColliderGridPoints.clear();
    for (int i = 0; i < 10; ++i) body->LocalColliderGridPoints.push_back({i * 0.1f, 0});
    // At a speed of 1 the velocity after a step is itself the braking factor.
    body->rigidbody->SetVelocity({1, 0});
    body->rigidbody->SetAngularVelocity(0);
    return body;
  }
};

// Braking multiplies once for every grid point inside. At mass 1, three points leave 0.995³, about
// 0.985; at mass 0.01 they leave 0.796³, about 0.504. With all ten points in there is a further
// factor of 0.95, which leaves about 0.904.
TEST_F(Lava, BrakesAtEachPointInItAndHeatsByTheShareThatIsIn) {
  struct Case {
    float mass;
    int pointsIn;
    float braking;  // of the velocity, after one step
  };
  for (const auto& [mass, pointsIn, braking] :
       {Case{1, 3, std::pow(0.995f, 3.f)}, Case{0.01f, 3, std::pow(0.796f, 3.f)},
        Case{1, 10, std::pow(0.995f, 10.f) * 0.95f}}) {
    // The pool ends between the crate's grid points, which lie 0.1 apart from x = 20.
    const Ref<LavaBehaviour> lava = Pool({19, 9}, {1.05f + static_cast<float>(pointsIn - 1) * 0.1f, 2});
    // For three points the pool's right edge lies at 19 + 1.05 + 0.2 = 20.25, so the points at 20,
    // 20.1 and 20.2 are in and the one at 20.3 is out.
    const Ref<PhysicalBehaviour> body = Crate({20, 10}, mass);
    const float before = body->Temperature;
    // The body moves this fraction of the way to the lava's temperature in a step. The clamp to 1
    // keeps a body of tiny heat capacity from overshooting it.
    const float rate =
        Clamp01(static_cast<float>(pointsIn) / 10 * lava->TransferRate / body->GetHeatCapacity());

    lava->OnPhysicsStep();
    EXPECT_NEAR(body->rigidbody->Velocity().x, braking, 1e-4f) << mass << " " << pointsIn;
    EXPECT_NEAR(body->Temperature, before + (lava->LavaTemperature - before) * rate, 1e-3f) << mass;
    EXPECT_TRUE(body->IsInLava);
    // Whether it catches is rolled anew as time goes on, so it takes a few tries at most.
    for (int i = 0; i < 20 && !body->OnFire(); ++i) {
      Frames(1);
      lava->OnPhysicsStep();
    }
    EXPECT_TRUE(body->OnFire() || !body->Properties->CanBurn());
    // The next case builds its pool and crate in the same place, so both go first, and the frame
    // lets their removal take effect.
    Destroy(body->object);
    Destroy(lava->object);
    Frames(1);
  }
}

TEST_F(Lava, ABodyOfNoSizeThatOnlyTouchesItStaysANumber) {
  const Ref<LavaBehaviour> lava = Pool({19, 9}, {0.99f, 2});  // short of the first grid point
  const Ref<PhysicalBehaviour> body = Crate({20, 10}, 1);
  // With no point inside the share is 0, and should the heat capacity be 0 as well, the rate would
  // be 0 / 0, which is not a number and would spread into the temperature.
  body->ObjectArea = 0;
  const float before = body->Temperature;
  lava->OnPhysicsStep();
  EXPECT_TRUE(body->IsInLava);
  EXPECT_FLOAT_EQ(body->Temperature, before);
}

TEST_F(Lava, SplashesAsABodyFallsInAndComesOut) {
  Pool({-3, 0}, {6, 2});
  const Ref<PhysicalBehaviour> body = SpawnItem("Crate", {0, 4})->GetComponent<PhysicalBehaviour>();
  EXPECT_TRUE(RunUntil([&] { return body->IsInLava; }, 2));
  EXPECT_EQ(Splashes(), 1);
  RunFor(0.5f);
  // The body is moved out without crossing the surface; leaving the trigger is enough for the
  // second splash.
  body->object->SetPosition({10, 1});
  RunFor(0.1f);
  EXPECT_FALSE(body->IsInLava);
  EXPECT_EQ(Splashes(), 2);
}

TEST_F(Lava, SplashesOnlyNowAndThenWithinAQuarterOfASecond) {
  const Ref<LavaBehaviour> lava = Pool({-3, 0}, {6, 2});
  // Lets more than a quarter of a second go by, so that the first call is sure to splash.
  RunFor(0.3f);
  lava->DoSplash({0, 1}, 1);
  EXPECT_EQ(Splashes(), 1);
  for (int i = 0; i < 100; ++i) lava->DoSplash({0, 1}, 1);
  // A hundred calls with no time between them give from 2 to 25 splashes; a range is checked
  // because the number is not fixed.
  EXPECT_THAT(Splashes() - 1, testing::AllOf(testing::Ge(2), testing::Le(25)));
}

TEST_F(Lava, IgnoresBodiesThatDoNotMove) {
  // This pool is 4 high, so a crate at height 2 is inside from the start.
  Pool({-3, 0}, {6, 4});
  for (const BodyType type : {BodyType::Static, BodyType::Kinematic}) {
    const Ref<PhysicalBehaviour> body = SpawnItem("Crate", {0, 2})->GetComponent<PhysicalBehaviour>();
    body->rigidbody->SetType(type);
    const float before = body->Temperature;
    RunFor(0.5f);
    EXPECT_FALSE(body->IsInLava);
    EXPECT_FALSE(body->OnFire());
    EXPECT_FLOAT_EQ(body->Temperature, before);
    Destroy(body->object);
  }
  EXPECT_EQ(Splashes(), 0);
}

TEST_F(Lava, APointIsInTheFirstActivePoolThatHoldsIt) {
  const Ref<LavaBehaviour> first = Pool({0, 0}, {4, 4}), second = Pool({2, 2}, {4, 4});
  // The point (3, 3) lies in both pools, and the one created first is returned; (5, 5) lies only
  // in the second.
  EXPECT_EQ(LavaBehaviour::GetLavaAtPoint({3, 3}), first);
  EXPECT_EQ(LavaBehaviour::GetLavaAtPoint({5, 5}), second);
  EXPECT_FALSE(LavaBehaviour::IsPointInLava({-1, 1}));
  first->object->SetActive(false);
  Ref<LavaBehaviour> found;
  EXPECT_TRUE(LavaBehaviour::TryGetLavaAtPoint({3, 3}, found));
  EXPECT_EQ(found, second);
  Destroy(second->object);
  Frames(1);
  EXPECT_FALSE(LavaBehaviour::TryGetLavaAtPoint({3, 3}, found));
  // Destroying a pool takes it off the list, while the inactive one stays listed but no longer
  // holds any point.
  EXPECT_EQ(LavaBehaviour::lavas.size(), 1u);
}

class LavaPit : public EngineTest {
 protected:
  LavaPit() : EngineTest({.start = playtest::Start::Sandbox, .map = "Lava pit"}) {}
};

TEST_F(LavaPit, TheFireSoundCoversTheMapAndTheLavaCrackles) {
  const Ref<FireLoopSoundControllerBehaviour> sound = Global::main->FireLoopSoundControllerBehaviour;
  EXPECT_EQ(sound->ChunkGridSize, Vec2i(80, 24));
  EXPECT_EQ(sound->Origin, Vec2(-200, -6));
  RunFor(0.2f);
  const Vec2i cell = sound->WorldToGrid({0, 0});
  EXPECT_TRUE(sound->GetOrCreateChunkAt(cell.x, cell.y)->Dirty);
}

TEST_F(LavaPit, ACrateDroppedInSplashesBrakesHardCatchesFireAndFloats) {
  const Ref<PhysicalBehaviour> crate = SpawnItem("Large crate", {-3, 6})->GetComponent<PhysicalBehaviour>();
  const Ref<PhysicalBehaviour> beam = SpawnItem("Steel beam", {4, 6})->GetComponent<PhysicalBehaviour>();
  EXPECT_TRUE(RunUntil([&] { return crate->IsInLava; }, 3));
  EXPECT_GE(Splashes(), 1);
  // The speed at the moment of contact has to be kept now, before the lava slows the crate.
  const float entry = std::abs(crate->rigidbody->Velocity().y);
  RunFor(0.3f);
  EXPECT_LT(std::abs(crate->rigidbody->Velocity().y), entry * 0.3f) << "it brakes hard";
  // A flame may die down by chance and the heat light it again, so it is watched for rather than looked at
  // once at the end.
  const float start = Time::Now();
  EXPECT_TRUE(RunUntil([&] { return crate->OnFire(); }, 6)) << "it catches fire";
  // Waits out the rest of the six seconds: if the crate caught fire after 2, another 4 go by. The
  // beam is thus heated equally long whenever the fire started.
  RunFor(6 - (Time::Now() - start));
  EXPECT_GT(beam->Temperature, 800);
  EXPECT_NEAR(crate->object->Position().y, -1, 0.5f) << "it floats at the surface";
}

}  // namespace
}  // namespace game
