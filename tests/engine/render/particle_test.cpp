/*
 * Runs particle systems through simulated time and checks how many particles live, where they are
 * and what they report. RunFor and Frames advance the simulation, Draw also renders, and the
 * expected counts follow from burst, rate, delay, duration and lifetime. Counts that depend on
 * frame boundaries or chance get a tolerance. Budget, random stream and wind are shared by all
 * systems, so some tests watch what one system does to the rest.
 */
#include "engine/physics/physics.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/particles/wind_zone.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "render_test.h"
#include "support/allocations.h"

namespace engine {
namespace {

// Counts the messages its object receives, so a test can tell one report from several.
struct ParticleListener : Component {
  void Collided() { ++collisions; }
  void Stopped() { ++stops; }

  int collisions = 0;
  int stops = 0;
};

// Without these registrations the messages would not reach the two methods, and the counters would
// stay at zero.
COMPONENT(ParticleListener) {
  type.Runtime(FIELDS(collisions, stops));
  type.Receives<msg::ParticleCollision>(&ParticleListener::Collided);
  type.Receives<msg::ParticlesStopped>(&ParticleListener::Stopped);
}

class ParticleTest : public RenderTest {
 protected:
  static Ref<ParticleSystem> Make(Ref<GameObject> parent = nullptr) {
    return CreateObject("Particles", parent)->AddComponent<ParticleSystem>();
  }

  static Ref<ParticleSystem> Loop(float rate) {
    const auto system = Make();
    system->loop = true;
    system->SetRate(rate);
    return system;
  }

  // Emits from the shape of a new square instead of a point, at a fixed rate, for a steady fire.
  Ref<ParticleSystem> Burning() {
    const auto fire = Instantiate(Load<Prefab>("Prefabs/FireParticle"))->GetComponent<ParticleSystem>();
    fire->EmitFrom(Square(colors::kWhite));
    fire->SetRate(30);
    return fire;
  }
};

TEST_F(ParticleTest, EmitsItsBurstAndRateAfterTheDelayAndForTheDuration) {
  const auto system = Make();
  system->burst = 5;
  system->delay = 0.5f;
  system->duration = 1;
  system->lifetime = 3;
  system->SetRate(20);
  system->Play();

  RunFor(0.4f);
  EXPECT_EQ(system->ParticleCount(), 0);
  RunFor(1.5f);
  // After 1.9 seconds the delay and the duration are over: 5 from the burst and 20 from one second
  // of emission. The first were born at 0.5 and live for 3 seconds, so none has died and the
  // system still plays.
  EXPECT_NEAR(system->ParticleCount(), 25, 1);
  EXPECT_FALSE(system->IsEmitting());
  EXPECT_TRUE(system->IsPlaying());

  system->Play();
  // Just past the repeated delay, so the second burst adds 5 to the 25 and the rate has hardly
  // begun.
  RunFor(0.52f);
  EXPECT_NEAR(system->ParticleCount(), 30, 1) << "playing again repeats the burst and keeps the rest";
  // This reaches 6.62 seconds. The second emission ends at 3.4, so its last particle dies at about
  // 6.4.
  RunFor(4.2f);
  EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleTest, PastTheBudgetNewParticlesAreBornOnlyByChance) {
  const auto burst = [&](int count) {
    const auto system = Make();
    system->maxParticles = count;
    system->lifetime = 100;
    system->Emit(count);
    Frames();
    return system;
  };
  const int budget = ParticleSystem::kParticleBudget;
  EXPECT_EQ(burst(budget / 2)->ParticleCount(), budget / 2) << "within the budget, all are born";
  burst(budget);
  Frames();
  // The second burst starts with half the budget free and is born whole, although it ends above
  // the limit.
  EXPECT_EQ(ParticleSystem::LiveParticles(), budget * 3 / 2);
  // With one and a half budgets alive the chance is 1 / 1.5, so about 2000 of 3000. The spread is
  // near 26, which makes 150 a wide margin.
  const int born = burst(3000)->ParticleCount();
  EXPECT_NEAR(born, 2000, 150) << "two in three";
}

TEST_F(ParticleTest, AnIdleLoopWakesForARateAndSpreadsParticlesAlongItsWay) {
  const auto system = Loop(0);
  Frames(3);
  system->object->SetPosition({-2, 0});
  system->SetRatePerDistance(10);
  Frames();
  EXPECT_EQ(system->ParticleCount(), 0) << "what it moved while idle does not count";

  system->object->SetPosition({2, 0});
  Frames();
  const auto particles = system->Particles();
  // Four units at ten a unit give 40 particles, 0.1 apart along the way instead of in a heap at
  // the end.
  ASSERT_EQ(particles.size(), 40u);
  for (size_t i = 1; i < particles.size(); ++i)
    EXPECT_NEAR(particles[i].position.x - particles[i - 1].position.x, 0.1f, 1e-3f);

  system->SetRate(kInfinity);
  Frames(2);
  // An infinite rate must end at the system's own limit rather than in an endless loop.
  EXPECT_EQ(system->ParticleCount(), system->maxParticles);
}

TEST_F(ParticleTest, ReportsItsStopOnceAfterItsChildrenAndPlaysAgainWhenReused) {
  const auto system = Make();
  const auto child = Make(system->object);
  const auto listener = system->object->AddComponent<ParticleListener>();
  system->stopAction = ParticleSystem::StopAction::Report;
  system->burst = child->burst = 1;
  system->lifetime = 0.1f;

  for (int use = 1; use <= 2; ++use) {
    RunFor(0.5f);
    // The parent's own particle lived for 0.1 seconds, but the stop is not reported yet: the child
    // has to finish first.
    EXPECT_EQ(listener->stops, use - 1);
    RunFor(2);
    EXPECT_EQ(listener->stops, use);
    // Switching the object off and on is how a pooled effect is reused, and it must allow exactly
    // one more report.
    system->object->SetActive(false);
    system->object->SetActive(true);
  }
  system->stopAction = ParticleSystem::StopAction::Destroy;
  RunFor(1.2f);
  // The reference turns false once the object it points to is destroyed.
  EXPECT_FALSE(system);
}

TEST_F(ParticleTest, EmitsOnlyFromOpaquePixelsOfAMirroredSprite) {
  const auto sprite = Show(MakeSprite(2, {kClear, kClear, kClear, kRed}), {1, 0});
  sprite->object->SetLocalScale({-2, 2});
  const auto system = Make();
  system->EmitFrom(sprite);
  system->colorSource = sprite->sprite;
  system->Emit(20);
  ASSERT_EQ(system->ParticleCount(), 20);
  for (const auto& particle : system->Particles()) {
    // The opaque pixel is the upper right one, with its centre at (0.5, 0.5) in the sprite. Scaled
    // by (-2, 2) that is (-1, 1), and the sprite's position at (1, 0) moves it to (0, 1).
    EXPECT_EQ(particle.position, Vec2(0, 1));
    EXPECT_EQ(particle.color, colors::kRed);
  }
}

TEST_F(ParticleTest, IsDrawnWhereItWasEmittedUnlessInLocalSpace) {
  for (const bool local : {false, true}) {
    const auto system = Make();
    system->localSpace = local;
    system->object->SetLocalScale({-2, 2});
    // The position is given in world space, but the size is doubled by the scale, so the particle
    // spans 0.5 to 1.5 and covers 1.4. In local space it follows the object three units down, from
    // 1 to -2.
    system->Emit({.position = Vec2{1, 1}, .size = 0.5f, .color = colors::kGreen});
    system->object->SetPosition({0, -3});
    Draw();
    EXPECT_THAT(At(1.4f, 1), LooksLike(local ? kBlack : kGreen));
    EXPECT_THAT(At(1.4f, -2), LooksLike(local ? kGreen : kBlack));
    Destroy(system->object);
  }
}

TEST_F(ParticleTest, BouncesSetsOffItsChildAndFallsSilentAtRest) {
  const auto floor = CreateObject("Floor");
  floor->SetLayer(Layer::Bounds);
  floor->SetPosition({0, -2.5f});
  floor->AddComponent<BoxCollider>();

  const auto system = Make();
  const auto listener = system->object->AddComponent<ParticleListener>();
  const auto child = CreateObject("Splash", system->object);
  // Kept inactive while it is set up, so that it wakes with its trigger already in place.
  child->SetActive(false);
  const auto splash = child->AddComponent<ParticleSystem>();
  splash->trigger = ParticleSystem::Trigger::Collision;
  splash->burst = 3;
  child->SetActive(true);
  system->burst = 1;
  system->gravity = 1;
  system->collides = true;
  system->lifetime = splash->lifetime = 10;

  RunFor(4);
  // The floor is centred at -2.5 and its top is at -2, where the particle comes to rest.
  EXPECT_NEAR(system->Particles()[0].position.y, -2, 0.03f);
  EXPECT_EQ(listener->collisions, 2);
  // Two bounces set off a burst of three each; the contact at rest must add neither messages nor
  // splashes.
  ASSERT_EQ(splash->ParticleCount(), 6);
  EXPECT_NEAR(splash->Particles()[0].position.y, -2, 0.03f);
}

TEST_F(ParticleTest, ALoopFarFromViewHoldsNothingAndCatchesUp) {
  const auto system = Loop(50);
  system->object->SetPosition({100, 0});
  RunFor(2);
  // Out of view no particles are kept, though the system still counts as emitting.
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_TRUE(system->IsEmitting());

  camera->object->SetPosition({100, 0});
  Frames();
  // A single frame in view restores the number that would be alive by now, not all hundred that
  // were due in two seconds.
  EXPECT_NEAR(system->ParticleCount(), 50, 6);
}

TEST_F(ParticleTest, ASwirlFarOutOfTheWorldLeavesItsParticlesWhereTheyFly) {
  const auto system = Loop(50);
  system->noise = 2;
  // The square of 2e19 is 4e38, beyond the largest float of about 3.4e38, so a careless
  // calculation with it becomes infinite.
  const Vec2 farOut{2e19f, 0};
  system->object->SetPosition(farOut);
  camera->object->SetPosition(farOut);
  RunFor(0.5f);
  // Without any particles the loop below would pass without checking a thing.
  ASSERT_GT(system->ParticleCount(), 0);
  for (const auto& particle : system->Particles()) EXPECT_TRUE(IsFinite(particle.position));
}

TEST_F(ParticleTest, PauseHoldsAllButRealTimeParticles) {
  const auto held = Loop(60), running = Loop(60);
  running->realTime = true;
  Time::SetScale(0);
  RunFor(0.5f);
  EXPECT_EQ(held->ParticleCount(), 0);
  EXPECT_NEAR(running->ParticleCount(), 30, 1);
}

TEST_F(ParticleTest, AFireLeavesTheGamesRandomStreamAndTheHeapAlone) {
  Burning();
  // Runs long enough for the buffers to reach their full size before allocations are counted.
  RunFor(20);
  Random::Seed(1);
  const float expected = Random::Value();
  Random::Seed(1);
  EXPECT_EQ(AllocationsIn([&] { Frames(30); }), 0u);
  // Seeded alike, the stream gives the same first value, so the fire drew no numbers from it in
  // between.
  EXPECT_EQ(Random::Value(), expected);
}

TEST_F(ParticleTest, EverySharedLayerDraws) {
  for (const Asset<Prefab>& layer : LoadAll<Prefab>("Effects")) {
    SCOPED_TRACE(layer->name);
    const auto system = Instantiate(layer)->GetComponent<ParticleSystem>();
    system->lifetime = 0.2f;
    system->size = 5;
    system->Emit(8);
    Frames(2);
    Draw();
    EXPECT_THAT(picture.pixels, testing::Contains(testing::Not(LooksLike(kBlack))));
    // Removed at once, or its particles could make the check pass for the next layer.
    Destroy(system->object);
  }
}

TEST(FloatRangeTest, KeepsItsProportionThroughZero) {
  FloatRange range{2, 4};
  // At zero both ends are equal and their ratio can no longer be read from them, so the range has
  // to remember it: 2 to 4 scaled to 5 is 2.5 to 5.
  range.ScaleTo(0);
  range.ScaleTo(5);
  EXPECT_EQ(range.Lower(), 2.5f);
  EXPECT_EQ(range.Upper(), 5);
}

TEST_F(ParticleTest, WindPushesOnlyThoseThatTakeAShareOfItAndOnlyAlongThePicture) {
  const auto still = Make();
  const auto blown = Make();
  for (const auto system : {still, blown}) {
    system->burst = 1;
    system->lifetime = 5;
    system->Play();
  }
  blown->wind = 0.5f;
  const auto zone = CreateObject("Wind")->AddComponent<WindZone>();
  zone->strength = 4;
  RunFor(1);
  EXPECT_EQ(still->Particles()[0].position, Vec2{});
  // Half of a wind of 4 accelerates by 2, and after one second half of that times the time squared
  // is 1 unit.
  EXPECT_NEAR(blown->Particles()[0].position.x, 0.5f * 4 * 0.5f, 0.1f)
      << "half of 2 per second squared, for a second";
  EXPECT_NEAR(blown->Particles()[0].position.y, 0, 1e-4f);

  // Turned to blow into the screen, it moves nothing; turned about, it blows the other way.
  zone->heading = 90;
  // The cosine of 90 degrees in floats is not quite zero, hence the tolerance.
  EXPECT_NEAR(Length(WindZone::Acceleration()), 0, 1e-5f);
  zone->heading = 0;
  zone->object->SetRotation(180);
  EXPECT_NEAR(WindZone::Acceleration().x, -4, 1e-4f);
  zone->enabled = false;
  EXPECT_EQ(WindZone::Acceleration(), Vec2{});
}

}  // namespace
}  // namespace engine
