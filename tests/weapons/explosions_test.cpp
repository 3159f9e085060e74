/*
 * Sets off explosions, first by calling the creator directly and then through explosives on
 * spawned objects, and checks what happens to bodies, effects, sounds, decals and the camera. Both
 * suite names are aliases of one fixture, so they share its helpers and its blast counter. Effects
 * that act at once are read straight after the call, while fuses, sounds and clean-up get time to
 * run.
 */
#include <functional>
#include "state/object_state_converter.h"

#include "blast_test.h"
#include "core/breakage/destroyable.h"
#include "core/global.h"
#include "core/messages.h"
#include "engine/audio/audio.h"
#include "engine/render/particles/particle_system.h"
#include "weapons/ballistics/shot.h"
#include "weapons/explosions/explosion_effects.h"
#include "world/environment/decals/decal_controller.h"
#include "world/view/camera_shake.h"

namespace game {
namespace {

using Explosions = BlastTest;
using Explosive = BlastTest;

TEST_F(Explosions, FragmentsPushWithoutFalloffAndStopAtTheFirstBody) {
  const auto near = Hang("Metal block", {2, 10}), shielded = Hang("Metal block", {4, 10});
  const auto far = Hang("Metal block", {0, 16}), beyond = Hang("Metal block", {-9, 10});
  const auto between = Hang("Metal block", {-2, 8});
  Frames();
  // Four rays leave at right angles. The right one stops at the block at x = 2 and spares the one
  // at 4, the upper one reaches the block 6 units up, and the left one ends after 7 units, short
  // of the block at -9. The block at (-2, 8) lies on the diagonal between two rays.
  ExplosionCreator::Explode(
      {.FragmentationRayCount = 4, .Position = {0, 10}, .Range = 7, .FragmentForce = 3});

  // The force acts as an impulse, so the speed is force over mass. The same value is expected at
  // distances of 2 and 6, which is what rules out falloff.
  const float speed = 3 / near->rigidbody->Mass();
  EXPECT_LT(Distance(near->rigidbody->Velocity(), {speed, 0}), 1e-3f);
  EXPECT_LT(Distance(far->rigidbody->Velocity(), {0, speed}), 1e-3f);
  for (auto spared : {shielded, beyond, between}) EXPECT_EQ(spared->rigidbody->Velocity(), Vec2{});
}

TEST_F(Explosions, ShowAndSoundTheirSizeAndLeaveNothingBehind) {
  Frames();
  const size_t scenery = RootObjects().size();
  // Takes the sounds started so far and drops them, so that the second call returns those of the
  // blasts.
  audio::TakeStarted();
  ExplosionCreator::Explode({0, 10}, 30);
  // The step between the two sizes lies just above 30: the call with 30 makes the medium effect
  // and this one the big effect.
  ExplosionCreator::Explode({0, 10}, 30.01f);
  ExplosionCreator::Explode(
      {.CreateParticlesAndSound = true, .EffectSize = ExplosionCreator::EffectSize::Small});
  ExplosionCreator::CreateExplosionWithWater(true, {.Position = {0, 10}, .CreateParticlesAndSound = true});
  for (const char* effect : {"Explosion", "BigExplosion", "SmallExplosion", "UnderwaterExplosion"})
    EXPECT_EQ(CountRoots(effect), 1) << effect;

  Frames(5);
  const auto started = audio::TakeStarted();
  for (const char* sound : {"ExplosionMedium", "ExplosionLarge", "ExplosionSmall", "ExplosionUnderwater",
                            "ExplosionSplash", "DistantExplosionLarge"}) {
    // Matching the start of the name allows for clips with differing endings, and keeps the
    // distant sound from being counted as the near one.
    EXPECT_EQ(std::ranges::count_if(started, [&](auto& one) { return one.clip->name.starts_with(sound); }), 1)
        << sound;
  }
  RunFor(10);
  EXPECT_EQ(RootObjects().size(), scenery);
}

TEST_F(Explosions, SplashAtTheSurfaceUnlessTooDeep) {
  for (const float top : {6.f, 8.f}) {
    const auto effect = Instantiate(Load<Prefab>("Prefabs/UnderwaterExplosion"), {3, 0});
    const auto blast = effect->GetComponent<UnderwaterExplosionBehaviour>();
    blast->GivenTop = top;
    blast->MaxDistanceToSurface = 7;
    RunFor(0.2f);
    // The effect sits at height 0 and may splash up to 7 units away. With the surface at 6 the
    // splash moves to (3, 6) and plays; with it at 8 it stays at (3, 0) and does not play.
    EXPECT_EQ(blast->Splash->IsAlive(), top < 7);
    EXPECT_EQ(blast->Splash->object->Position(), (Vec2{3, top < 7 ? top : 0}));
  }
}

TEST_F(Explosions, MarkWhatIsNearAndShakeTheViewByDistance) {
  const auto near = Spawn("Barrel", {1, 0.52f}), far = Spawn("Barrel", {-3, 0.52f});
  LookAt({0, 1});
  Frames(2);
  float& shake = CameraShakeBehaviour::main->shakeIntensity;
  ExplosionCreator::Explode({.Position = {40, 5}, .FragmentForce = 3});
  // Reads the shake and zeroes it in one step, so that the second reading holds nothing of the
  // distant blast.
  const float distant = std::exchange(shake, 0);
  ExplosionCreator::Explode({.Position = {0, 0.2f}, .Range = 8, .FragmentForce = 3});
  EXPECT_GT(shake, 10 * distant);

  const auto floor = physics::Raycast({0, 1}, {0, -1})->object;
  EXPECT_TRUE(floor->GetComponent<DecalControllerBehaviour>());
  EXPECT_TRUE(near->object->GetComponent<DecalControllerBehaviour>());
  // At 3 units this barrel is well within the range of 8 and still gets no decal, so marks reach
  // less far than the blast.
  EXPECT_FALSE(far->object->GetComponent<DecalControllerBehaviour>());
}

TEST_F(Explosions, APulsePushesAllInRangeEvenIfWhatItBreaksExplodes) {
  std::vector<Ref<PhysicalBehaviour>> crates;
  for (int i = 0; i < 8; ++i) {
    crates.push_back(Hang("Crate", Vec2{0, 10} + FromAngle(45.f * static_cast<float>(i)) * 3.f));
    crates.back()->object->GetComponent<DestroyableBehaviour>()->OnBreak.Add(nullptr, [this] {
      ++blasts;
      // Breaking a crate starts another pulse while the outer one is still going through its
      // victims, and the block at x = 51 gives it something to hit. If the inner pulse disturbed
      // the outer one's list of victims, some crates would go without their push.
      ExplosionCreator::CreatePulseExplosion({50, 10}, 1, 3, false);
    });
  }
  const auto centre = Hang("Metal block", {0, 10});
  Hang("Metal block", {51, 10});
  Frames();

  ExplosionCreator::CreatePulseExplosion({0, 10}, 9, 5, false);
  EXPECT_EQ(blasts, 0);
  ExplosionCreator::CreatePulseExplosion({0, 10}, 0.5f, 5, false);
  EXPECT_GT(blasts, 3);
  // The two pulses add up: (9 + 0.5) * 3 / 1.5 = 19, of which the first gives 18 and the second 1.
  // A crate skipped by the second pulse would stay at 18 and fail.
  for (auto crate : crates) EXPECT_NEAR(Length(crate->rigidbody->Velocity()), 9.5f * 3 / 1.5f, 1e-2f);
  // A body exactly at the centre has no direction to be pushed in, so its velocity must stay zero.
  EXPECT_EQ(centre->rigidbody->Velocity(), Vec2{});
}

TEST_F(Explosive, GoesOffOnceAfterItsFuseAndTakesItsKillzoneAlong) {
  const auto grenade = Spawn("Hand grenade", {0, 0.2f});
  const auto explosive = Watch(grenade);
  grenade->object->SetLocalScale({2, 1});
  Frames(3);
  const auto killzone = explosive->Killzone;
  // Although the grenade is stretched to (2, 1), the killzone must be equally wide on both axes:
  // twice the range, as a diameter.
  EXPECT_EQ(killzone->WorldScale(), Vec2(2, 2) * explosive->Range);

  Activate(grenade->object);
  // A second use during the fuse must neither start it again nor add a second blast.
  Activate(grenade->object);
  RunFor(1.9f);
  EXPECT_TRUE(explosive->Armed);
  EXPECT_EQ(blasts, 0);
  RunFor(0.2f);
  EXPECT_EQ(blasts, 1);
  EXPECT_FALSE(grenade);
  EXPECT_FALSE(killzone);
}

TEST_F(Explosive, ACopyOfALiveOneGoesOffAfterAFreshFuse) {
  const auto grenade = Spawn("Hand grenade", {0, 0.2f});
  Frames(3);
  Activate(grenade->object);
  RunFor(1);
  const Ref<GameObject> originals[] = {grenade->object};
  // The inner call turns the object into a stored state, and the outer one builds a new object
  // from that state.
  const auto copies = ObjectStateConverter::Convert(ObjectStateConverter::Convert(originals, {}), {6, 0.2f});
  ASSERT_EQ(copies.size(), 1u);
  // The original has about a second of its fuse left and would otherwise go off during the wait
  // below.
  Destroy(grenade->object);
  const auto copy = Watch(copies[0]->GetComponent<PhysicalBehaviour>());
  // If the copy carried on the original's fuse, it would go off after about one second. It must
  // still be armed at 1.9 and have gone off by 2.1.
  RunFor(1.9f);
  EXPECT_TRUE(copy->Armed);
  EXPECT_EQ(blasts, 0);
  RunFor(0.2f);
  EXPECT_EQ(blasts, 1);
}

TEST_F(Explosive, AnswersOnlyTheCausesItIsSetToAndEachOnce) {
  using Body = PhysicalBehaviour&;
  using Charge = ExplosiveBehaviour&;
  const auto pellets = [](Body body, bool triggers) {
    // The eight hits come with no frame between them, and the table expects one blast from them,
    // not eight.
    for (int i = 0; i < 8; ++i) body.object->Send<msg::Shot>({.triggersExplosiveOverride = triggers});
  };
  const auto fragment = [](Body body) { body.object->Send<msg::OnFragmentHit>(1); };
  const auto slam = [](Body body) { body.rigidbody->SetVelocity({0, -20}); };
  // A row sets up the explosive and applies the cause in one call, with no frame in between. A
  // burn threshold of 0.5 is passed by a progress of 0.6, but a threshold of 1 switches this cause
  // off, so even a progress of 2 does nothing.
  const struct {
    const char* cause;
    int blasts;
    std::function<void(Body, Charge)> apply;
  } cases[] = {
      {"heat", 1, [](Body b, Charge) { b.Temperature = 900; }},
      {"warmth", 0, [](Body b, Charge) { b.Temperature = 450; }},
      {"burning", 1, [](Body b, Charge c) { c.ExplodeBurnProgressThreshold = 0.5f, b.BurnProgress = 0.6f; }},
      {"burning, never", 0, [](Body b, Charge c) { c.ExplodeBurnProgressThreshold = 1, b.BurnProgress = 2; }},
      {"charge", 1, [](Body b, Charge c) { c.MinChargeToExplode = 2, b.SetCharge(50); }},
      {"charge, never", 0, [](Body b, Charge) { b.SetCharge(50); }},
      {"pellets", 1, [&](Body b, Charge) { pellets(b, true); }},
      {"gentle pellets", 0, [&](Body b, Charge) { pellets(b, false); }},
      {"fragment", 1, [&](Body b, Charge c) { c.ExplodesOnFragmentHit = true, fragment(b); }},
      {"fragment, never", 0, [&](Body b, Charge) { fragment(b); }},
      {"impact", 1, [&](Body b, Charge c) { c.ImpactForceThreshold = 1, slam(b); }},
      {"impact, never", 0, [&](Body b, Charge) { slam(b); }},
      {"disarmed", 0, [](Body, Charge c) { c.Delay = 0.1f, c.Activate(), c.Disarm(); }},
      {"repeating", 2,
       [](Body, Charge c) { c.Delay = 0.1f, c.CanExplodeMultipleTimes = true, c.Activate(), c.Activate(); }},
  };
  for (const auto& [cause, expected, apply] : cases) {
    const auto body = Spawn("Barrel", {0, 1});
    const auto explosive = Watch(body);
    // Keeps the explosive in place after its blast, so that an unwanted second one would show up
    // in the count.
    explosive->DestroyOnExplode = false;
    Frames(2);
    blasts = 0;
    apply(*body, *explosive);
    RunFor(0.4f);
    EXPECT_EQ(blasts, expected) << cause;
    Destroy(body->object);
    Frames();
  }
}

TEST_F(Explosive, ABreakableOneBlastsBeforeItBreaks) {
  const std::pair<const char*, std::function<void(PhysicalBehaviour&)>> causes[] = {
      {"heat", [](auto& body) { body.Temperature = 600; }},
      {"impact",
       [](auto& body) {
         body.rigidbody->SetVelocity({0, -35});
       }},
      {"fragment", [](PhysicalBehaviour& body) { body.object->Send<msg::OnFragmentHit>(5); }},
      {"shot",
       [](PhysicalBehaviour& body) {
         body.object->Send<msg::Shot>({.damage = 20, .triggersExplosiveOverride = false});
       }},
  };
  float x = 0;
  for (const auto& [cause, apply] : causes) {
    const auto barrel = Spawn("Fuel barrel", {x += 30, 1});
    Watch(barrel)->ImpactForceThreshold = 1000;
    Frames(2);
    blasts = 0;
    // What earlier cases left under this name stays in the scene, so the check is for one more
    // than before.
    const long heaps = CountRoots("FuelBarrel");
    apply(*barrel);
    RunFor(0.3f);
    EXPECT_EQ(blasts, 1) << cause;
    EXPECT_FALSE(barrel) << cause;
    EXPECT_EQ(CountRoots("FuelBarrel"), heaps + 1) << cause;
  }
}

TEST_F(Explosive, HeatDoesNotBreakOneBelowItsOwnLimit) {
  const auto barrel = Spawn("Fuel barrel", {0, 0.52f});
  barrel->object->GetComponent<DestroyableBehaviour>()->TemperatureLimit = 100;
  Frames();
  // This is past the breakage limit of 100 set above, yet the barrel must hold because the
  // explosive's own limit is higher. At 300 both are passed and it goes.
  barrel->Temperature = 200;
  Frames(5);
  ASSERT_TRUE(barrel);
  barrel->Temperature = 300;
  Frames(5);
  EXPECT_FALSE(barrel);
}

TEST_F(Explosive, AGrenadeSetsOffABarrelWhichLightsWhatItCanSee) {
  const auto grenade = Spawn("Hand grenade", {-1.5f, 0.2f}), barrel = Spawn("Fuel barrel", {0, 0.52f});
  const auto exposed = Hang("Crate", {2, 2.5f}), sheltered = Spawn("Crate", {4.5f, 0.47f});
  // Being static, this barrel cannot be thrown aside by the blast and goes on covering the crate
  // at x = 4.5.
  Spawn("Barrel", {3, 0.52f})->rigidbody->SetType(BodyType::Static);
  // Keeps the blast from breaking the crate, which must still exist when it is asked whether it
  // burns.
  exposed->object->GetComponent<DestroyableBehaviour>()->ReactToExplosions = false;
  Watch(grenade)->BallisticShrapnelCount = 0;
  Watch(barrel);
  Frames(2);
  Activate(grenade->object);
  ASSERT_TRUE(RunUntil([&] { return blasts == 2; }, 2.3f));
  EXPECT_TRUE(exposed->OnFire());
  EXPECT_FALSE(sheltered->OnFire());
}

TEST_F(Explosive, CoolsOnlyWhatIsWarmerAndLeavesTheMapAlone) {
  const auto grenade = Spawn("Freezing grenade", {0, 0.2f});
  const auto warm = Spawn("Crate", {2, 0.47f}), colder = Spawn("Crate", {-2, 0.47f});
  Watch(grenade)->AffectVictimTemperature = -200;
  Frames(2);
  const auto floor = PhysicalBehaviour::Of(physics::Raycast({1, 1}, {0, -1})->object);
  const float floorTemperature = floor->Temperature;
  colder->Temperature = -260;
  grenade->object->GetComponent<ExplosiveBehaviour>()->ForceImmediateExplosion();
  Frames(3);
  EXPECT_LT(warm->Temperature, -20);
  // This crate is already below -200, so the blast must not bring it up to that value. The
  // tolerance leaves room for a little drift over three frames.
  EXPECT_NEAR(colder->Temperature, -260, 2);
  EXPECT_EQ(floor->Temperature, floorTemperature);
}

TEST_F(Explosive, MinesAndBombsBearBeingPutDownButNotABlow) {
  const auto mine = Spawn("Land mine", {0, 1.5f}), bomb = Spawn("Aerial bomb", {60, 1.5f});
  RunFor(2);
  ASSERT_TRUE(mine && bomb);
  // The person comes down on the mine, while the new bomb falls from 12 instead of 1.5. The 60
  // units between the sites keep one blast from causing the other.
  SpawnItem("Human", {0, 1.5f});
  const auto dropped = Spawn("Aerial bomb", {-60, 12});
  RunFor(2.5f);
  EXPECT_FALSE(mine);
  EXPECT_FALSE(dropped);
}

}  // namespace
}  // namespace game
