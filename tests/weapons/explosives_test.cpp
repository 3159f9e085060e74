/*
 * Takes special explosives from activation to blast and checks their timing, their victims and
 * what they leave behind. Many bodies hang without gravity, so that their motion comes from the
 * device or from a velocity the test sets. Copies go through a stored state and back, which shows
 * whether a device copied while active still works. Several tests trigger a device repeatedly and
 * expect a single effect.
 */
#include "blast_test.h"
#include "core/global.h"
#include "core/messages.h"
#include "engine/audio/audio_listener.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "state/object_state_converter.h"
#include "weapons/ballistics/shot.h"
#include "weapons/explosives/emp.h"
#include "weapons/explosives/fireworks.h"
#include "weapons/explosives/flare.h"
#include "weapons/explosives/seismic_charge.h"
#include "weapons/explosives/sticky_grenade.h"

namespace game {
namespace {

class Explosives : public BlastTest {
 protected:
  static Ref<GameObject> Copy(Ref<GameObject> root, Vec2 place) {
    // Using the root's own position as the origin makes the copy land at `place` itself. One root
    // goes in, so the first result is its copy.
    return ObjectStateConverter::Convert(ObjectStateConverter::Convert(std::vector{root}, root->Position()),
                                         place)[0];
  }
};

TEST_F(Explosives, AStickyGrenadeHoldsOnlyWhenArmedAndNeverToGlass) {
  const struct {
    const char* target;
    bool armed, sticks;
  } cases[] = {{"Crate", false, false}, {"Glass pane", true, false}, {"Crate", true, true}};
  float x = 0;
  for (const auto& [item, armed, sticks] : cases) {
    const auto target = Hang(item, {x += 20, 10}), grenade = Hang("Sticky grenade", {x - 1, 10});
    const auto sticky = grenade->object->GetComponent<StickyGrenadeBehaviour>();
    Frames();
    if (armed) Activate(grenade->object);
    grenade->rigidbody->SetVelocity({3, 0});
    RunFor(0.6f);
    EXPECT_EQ(sticky->IsStuck(), sticks) << item;
    EXPECT_EQ(grenade->object->GetLayer(), sticks ? Layer::Debris : Layer::Objects);

    // Losing its target must undo what sticking did: the joint goes and the layer changes back. A
    // grenade that did not stick has to pass the same checks unchanged.
    Destroy(target->object);
    Frames(4);
    EXPECT_FALSE(grenade->object->GetComponent<FixedJoint>());
    EXPECT_EQ(grenade->object->GetLayer(), Layer::Objects);
  }
}

TEST_F(Explosives, BeingForcedInEveryFrameDoesNotPutOffTheBlast) {
  const auto explosive = Watch(Spawn("Hand grenade", {0, 0.2f}));
  Frames(2);
  // The explosive is a parameter and not a capture because a coroutine keeps copies of its
  // parameters, but not of its lambda's captures. The loop ends once the reference is empty.
  const auto forceInEachStep = [](Ref<ExplosiveBehaviour> forced) -> Routine {
    for (; forced; co_await NextStep()) forced->ForceImmediateExplosion();
  };
  Global::main->StartRoutine(forceInEachStep(explosive));
  Time::SetScale(2);  // at least one step in every frame
  Frames(4);
  EXPECT_EQ(blasts, 1);
}

TEST_F(Explosives, AStickyGrenadeFinishesBlinkingAsItsFuseEnds) {
  const auto grenade = Spawn("Sticky grenade", {0, 0.2f});
  const auto light = grenade->object->GetComponent<StickyGrenadeBehaviour>()->light;
  Frames();
  Activate(grenade->object);
  Activate(grenade->object);
  int toggles = 0, frames = 0;
  // Samples the light once a frame: the exchange stores the new state and returns the previous
  // one, so a difference is one toggle. Starting from dark, 26 toggles are 13 flashes and end in
  // the dark. The cap of 500 frames stops the loop if the grenade does not go off.
  for (bool lit = false; grenade && frames < 500; Frames(), ++frames)
    toggles += std::exchange(lit, light->enabled) != light->enabled;
  EXPECT_EQ(toggles, 26);
  EXPECT_NEAR(static_cast<float>(frames) * kFrameSeconds, 6.54f, 0.05f);
}

// Each body has its own chance of being missed, so the grenades are many, for the share that the pulse kills
// to lie well within its bounds whatever the draws.
TEST_F(Explosives, AnEmpKillsMostStickyGrenadesInRangeForGood) {
  constexpr int kInRange = 80;
  const auto device = Spawn("EMP device", {0, 0.4f});
  // The grenade out of range takes index 0, so those in range are 1 to 80 and the loops over them
  // start at 1.
  std::vector<Ref<PhysicalBehaviour>> grenades{Hang("Sticky grenade", {20, 3})};
  for (int i = 0; i < kInRange; ++i) {
    const int row = i / 40;
    // Makes two rows of 40, at heights 3 and 3.6, with x running from -8 to 7.6 in steps of 0.4.
    grenades.push_back(Hang("Sticky grenade", {0.4f * static_cast<float>(i % 40) - 8, 3 + 0.6f * row}));
  }
  Frames();
  std::vector<Ref<ExplosiveBehaviour>> explosives;
  for (auto grenade : grenades) {
    explosives.push_back(Watch(grenade));
    // The grenades hang close together, and fragments from one could hit its neighbours and upset
    // the count.
    explosives.back()->FragmentationRayCount = 0;
    Activate(grenade->object);
  }
  Activate(device->object);
  // Using the grenades again after the pulse must not bring back a killed one, nor give a live one
  // a second blast.
  for (auto grenade : grenades) Activate(grenade->object);
  std::vector<Ref<PhysicalBehaviour>> killed;
  for (int i = 1; i <= kInRange; ++i)
    if (!explosives[i]->ArmOnUse) killed.push_back(grenades[i]);
  EXPECT_TRUE(explosives[0]->ArmOnUse) << "out of range";
  // About three in four, and never all of them.
  EXPECT_GE(killed.size(), 46u);
  EXPECT_LE(killed.size(), 74u);
  // Outlasts the sticky grenade's fuse of about 6.54 seconds, so those still alive have gone off
  // by the count.
  RunFor(7);
  // With 60 killed, for example, 1 + 80 - 60 = 21 blasts are due: the one out of range and the 20
  // that the pulse missed.
  EXPECT_EQ(blasts, 1 + kInRange - static_cast<int>(killed.size()));
  EXPECT_TRUE(std::ranges::all_of(killed, [](Ref<PhysicalBehaviour> grenade) { return bool(grenade); }))
      << "a killed grenade never goes off";
  EXPECT_FALSE(grenades[0]);
  EXPECT_TRUE(device);
}

TEST_F(Explosives, ASpikeGrenadeAndItsCopyThrowHotSpikesThatBite) {
  const auto grenade = Hang("Spike grenade", {0, 10});
  for (Vec2 side : {Vec2{1.2f, 0}, {-1.2f, 0}, {0, 1.2f}, {0, -1.2f}}) Hang("Crate", Vec2{0, 10} + side);
  Activate(grenade->object);
  RunFor(1);
  const auto copy = Copy(grenade->object, {100, 30});
  // Set after the copy was made, so the heat belongs to the original alone.
  grenade->Temperature = 200;
  RunFor(1.2f);
  EXPECT_FALSE(grenade);
  // A grenade throws 16 spikes. The copy, made a second into the original's fuse, has not burst
  // yet, so the spike examined next comes from the heated grenade; a second later the total is 32.
  EXPECT_EQ(CountRoots("GrenadeSpike"), 16);
  EXPECT_GT(PhysicalBehaviour::Of(FindObject("GrenadeSpike"))->Temperature, 100);
  const auto bodies = FindComponents<PhysicalBehaviour>();
  EXPECT_TRUE(std::any_of(bodies.begin(), bodies.end(), [](auto body) { return body->IsBeingStabbed(); }));
  RunFor(1);
  EXPECT_FALSE(copy);
  EXPECT_EQ(CountRoots("GrenadeSpike"), 32);
}

TEST_F(Explosives, ASeismicChargePullsFallsSilentAndThenHurlsOnce) {
  const auto charge = Hang("Seismic charge", {0, 20}), near = Hang("Barrel", {8, 20});
  const auto far = Hang("Barrel", {340, 20}), beyond = Hang("Barrel", {-360, 20});
  const auto listener = FindComponent<AudioListener>();
  Frames();
  Activate(charge->object);
  Activate(charge->object);
  // The second activation must not start another blast beside the first.
  EXPECT_EQ(FindComponents<SeismicChargeExplosionBehaviour>().size(), 1u);
  RunFor(1);
  EXPECT_LT(near->rigidbody->Velocity().x, -1);
  RunFor(0.5f);
  EXPECT_EQ(listener->volume, 0);
  RunFor(0.45f);
  EXPECT_GT(listener->volume, 0);
  // The pull has turned into a push away from the charge. It reaches the barrel at 340 but not the
  // one at -360, whose velocity must be exactly zero.
  EXPECT_NEAR(far->rigidbody->Velocity().x, 55, 1);
  EXPECT_GT(far->Charge(), 0);
  EXPECT_EQ(beyond->rigidbody->Velocity(), Vec2{});
}

TEST_F(Explosives, ASeismicBlastThatIsRemovedInItsSilenceGivesTheSoundBack) {
  Spawn("Seismic charge", {0, 1})->rigidbody->SetVelocity({0, -40});
  const auto listener = FindComponent<AudioListener>();
  ASSERT_TRUE(RunUntil([&] { return listener->volume == 0; }, 2));
  // The blast silences the listener for a while, so removing it in that time must restore the
  // volume, or the sound would stay off.
  Destroy(FindComponent<SeismicChargeExplosionBehaviour>()->object);
  Frames(2);
  EXPECT_GT(listener->volume, 0);
}

TEST_F(Explosives, ARocketFliesAndBurstsToScale) {
  const auto rocket = Spawn("Fireworks rocket", {0, 0.7f});
  rocket->object->SetLocalScale({1, 2});
  rocket->RecalculateMassBasedOnSize();
  Frames(5);
  Activate(rocket->object);
  ASSERT_TRUE(RunUntil([&] { return !rocket; }, 2));
  // The rocket itself is gone by now; its burst is a separate object with an explosive of its own,
  // so it is looked up by component.
  const auto burst = FindComponent<ExplosiveBehaviour>();
  EXPECT_GT(burst->object->Position().y, 5);
  EXPECT_EQ(burst->Range, 10);
  EXPECT_EQ(burst->object->GetComponent<ParticleSystem>()->simulationSpeed, 0.5f);
  Frames(3);
  EXPECT_TRUE(burst->hasExploded);
  EXPECT_TRUE(RunUntil([&] { return !burst; }));
}

TEST_F(Explosives, AShotOrBurningRocketBurstsOnce) {
  const auto shot = Spawn("Fireworks rocket", {0, 0.4f}), burnt = Spawn("Fireworks rocket", {30, 0.4f});
  Frames(2);
  shot->BurnProgress = burnt->BurnProgress = 0.2f;
  shot->object->Send<msg::Shot>({});
  shot->object->Send<msg::Shot>({});
  Frames(3);
  EXPECT_FALSE(shot || burnt);
  // One burst is due for each rocket, although the first was burning and also shot twice in the
  // same frame.
  EXPECT_EQ(FindComponents<ExplosiveBehaviour>().size(), 2u);
  EXPECT_EQ(CountRoots("Killzone"), 0);
}

TEST_F(Explosives, AFlareLightsAndHeatsWhatItTouchesButNotTheFloor) {
  const auto crate = Spawn("Crate", {0, 0.47f}), flare = Spawn("Flare", {0, 1});
  const auto block = Spawn("Barrel", {10, 0.52f});
  RunFor(0.5f);
  EXPECT_FALSE(crate->OnFire());
  Activate(flare->object);
  // No frame runs after the activation, so the flare must light what it is already resting on,
  // without waiting for a new contact.
  EXPECT_TRUE(crate->OnFire());

  const auto floor = PhysicalBehaviour::Of(physics::Raycast({20, 1}, {0, -1})->object);
  const float floorTemperature = floor->Temperature;
  // Copies of the burning flare go above the barrel at x = 10 and the floor at x = 20, where the
  // ray above found the floor's body. The barrel must heat up while the floor keeps its exact
  // temperature.
  Copy(flare->object, {10, 1.2f});
  Copy(flare->object, {20, 0.2f});
  RunFor(2);
  EXPECT_GT(block->Temperature, 100);
  EXPECT_EQ(floor->Temperature, floorTemperature);
}

}  // namespace
}  // namespace game
