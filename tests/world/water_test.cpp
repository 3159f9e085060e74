#include <gmock/gmock.h>

#include <algorithm>

#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "core/freeze_stack.h"
#include "core/global.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/settings/preference_extensions.h"
#include "frontend/settings/preferences.h"
#include "support/engine_test.h"
#include "weapons/explosions/explosion_creator.h"
#include "weapons/explosions/explosive_behaviour.h"
#include "weapons/firearms/firearm.h"
#include "world/environment/decals/decal_controller.h"
#include "world/environment/decals/decal_marks.h"
#include "world/environment/water.h"
#include "world/environment/water_sound.h"
#include "world/maps/map_background_preferences.h"

namespace game {
namespace {

// On the sea map the water fills x = -2 to 316 between its bed at y = -6 and its surface at y = 2.5.
constexpr float kSurface = 2.5f;
constexpr float kBed = -6;

class Water : public EngineTest {
 protected:
  Water() : EngineTest({.start = playtest::Start::Sandbox, .map = "Sea"}) {}
  ~Water() override { PhysicalBehaviour::AmbientTemperature = PhysicalBehaviour::kDefaultAmbientTemperature; }

  Ref<PhysicalBehaviour> Spawn(std::string_view item, Vec2 position) {
    return SpawnItem(item, position)->GetComponent<PhysicalBehaviour>();
  }
  void SetAmbient(float celsius) {
    PhysicalBehaviour::AmbientTemperature = celsius;
    sea->UpdateTemperatureState();
  }
  static int Started(std::string_view prefix) {
    const auto started = audio::TakeStarted();
    return static_cast<int>(
        std::ranges::count_if(started, [&](auto& one) { return one.clip->name.starts_with(prefix); }));
  }
  static bool IsFrozen(const PhysicalBehaviour& body) { return !body.rigidbody->IsDynamic(); }

  const Ref<WaterBehaviour> sea = FindObject("Water")->GetComponent<WaterBehaviour>();
};

TEST_F(Water, WoodFloatsAndMetalSinksAndBothSplash) {
  LookAt({45, 3}, 8);
  const auto crate = Spawn("Crate", {40, 7}), beam = Spawn("Steel beam", {50, 7});
  Frames();
  audio::TakeStarted();
  RunFor(15);
  EXPECT_EQ(Started("WaterSplash"), 2);
  EXPECT_NEAR(crate->object->Position().y, kSurface, 0.6f);
  EXPECT_LT(Length(crate->rigidbody->Velocity()), 0.3f);
  EXPECT_LT(beam->object->Position().y, kBed + 0.5f);
  EXPECT_TRUE(crate->IsUnderWater);
  EXPECT_GT(crate->Wetness, 0.1f);
  EXPECT_FLOAT_EQ(beam->CurrentWaterSurfaceLevel, kSurface);

  // Lifted out, it is dry to the water after the next step.
  crate->object->SetPosition({-20, 6});
  Frames(2);
  EXPECT_FALSE(crate->IsUnderWater);
}

// On a map without water the bodies are not walked, but one that arrives with a count from a saved state
// is still dry to the water after the next step.
using DryLand = SandboxTest;
TEST_F(DryLand, ABodyArrivingWithAWaterCountIsDryAfterAStep) {
  SpawnItem("Crate", {0, 1});
  Frames(3);
  const auto loaded = SpawnItem("Crate", {3, 1})->GetComponent<PhysicalBehaviour>();
  loaded->underwaterMarkings = 3;
  loaded->IsUnderWater = true;
  Frames(2);
  EXPECT_EQ(loaded->underwaterMarkings, 0);
  EXPECT_FALSE(loaded->IsUnderWater);
}

TEST_F(Water, SplashesOnlyWhatEntersFastEnoughWithFancyEffects) {
  struct Case {
    float fall;  // units per second
    bool fancy;
    int splashes;
  };
  for (const Case& test : {Case{0.7f, true, 0}, Case{3, false, 0}, Case{3, true, 1}}) {
    UserPreferenceManager::Current().FancyEffects = test.fancy;
    const auto block = Spawn("Metal block", {30, kSurface + 0.5f});
    block->rigidbody->SetGravityScale(0);
    block->rigidbody->SetVelocity({0, -test.fall});
    Frames();
    audio::TakeStarted();
    RunFor(1);
    EXPECT_EQ(Started("WaterSplash"), test.splashes) << test.fall << " " << test.fancy;
    Destroy(block->object);
    Frames();
  }
}

TEST_F(Water, LeavesAloneWhatItIgnores) {
  LookAt({40, 3}, 8);
  const auto crate = Spawn("Crate", {40, 6});
  sea->IgnoreObject(crate->object);
  Frames();
  audio::TakeStarted();
  RunFor(6);
  EXPECT_EQ(Started("WaterSplash"), 0);
  EXPECT_FALSE(crate->IsUnderWater);
  EXPECT_LT(crate->object->Position().y, kBed + 1);

  sea->StopIgnoringObject(crate->object);
  RunFor(15);
  EXPECT_TRUE(crate->IsUnderWater);
  EXPECT_GT(crate->object->Position().y, kSurface - 1);
}

TEST_F(Water, TheStatesFollowTheAmbientTemperature) {
  const Vec2 inside{40, -1};
  const Ref<GameObject> deep = sea->object->Find("Deep");
  const Ref<GameObject> boiling = sea->object->Find("Boiling");
  const Ref<GameObject> horizon = FindObject("Far water");
  struct Case {
    float celsius;
    bool underWater, shown, boils, ice;
  };
  for (const Case& test : {Case{-0.1f, false, false, false, true}, Case{18, true, true, false, false},
                           Case{100, true, true, true, false}, Case{200, true, true, true, false},
                           Case{200.1f, false, false, false, false}}) {
    SetAmbient(test.celsius);
    EXPECT_EQ(WaterBehaviour::IsPointUnderWater(inside), test.underWater) << test.celsius;
    EXPECT_EQ(WaterBehaviour::GetWaterAtPoint(inside), sea) << test.celsius;
    EXPECT_EQ(deep->IsActive(), test.shown) << test.celsius;
    EXPECT_EQ(horizon->IsActive(), test.shown) << test.celsius;
    EXPECT_EQ(boiling->IsActive(), test.boils) << test.celsius;
    EXPECT_EQ(sea->Ice->object->IsActive(), test.ice) << test.celsius;
    EXPECT_EQ(sea->SpriteRenderer->enabled, test.shown || test.ice) << test.celsius;
  }
  EXPECT_FALSE(WaterBehaviour::IsPointUnderWater({-20, 4}));
  EXPECT_FALSE(WaterBehaviour::GetWaterAtPoint({-20, 4}));
}

TEST_F(Water, AFreshWaterTakesAStateBeforeItsFirstFrame) {
  const auto pond = Instantiate(Load<Prefab>("Sea/Water"), {0, 60})->GetComponent<WaterBehaviour>();
  PhysicalBehaviour::AmbientTemperature = 250;
  pond->UpdateTemperatureState();
  EXPECT_FALSE(pond->SpriteRenderer->enabled);
  EXPECT_FALSE(pond->object->Find("Surf")->IsActive());
  Frames();
  EXPECT_FALSE(pond->SpriteRenderer->enabled);
}

TEST_F(Water, ATurnedTriggerHoldsOnlyWhatIsInsideIt) {
  // A square of water turned on its corner, on a child of the water's object: the corners of its bounds are
  // dry.
  const auto pond = Instantiate(Load<Prefab>("Sea/Water"), {0, 60})->GetComponent<WaterBehaviour>();
  const Ref<GameObject> turned = CreateObject("Turned");
  turned->SetParent(pond->object);
  turned->SetPosition({0, 60});
  turned->SetRotation(45);
  const Ref<BoxCollider> square = turned->AddComponent<BoxCollider>();
  square->SetSize({4, 4});
  square->SetIsTrigger(true);
  pond->Trigger = square;
  struct Case {
    Vec2 offset;
    bool underWater;
  };
  for (const Case& test : {Case{{0, 0}, true}, Case{{2.2f, 2.2f}, false}, Case{{-2.2f, -2.2f}, false}}) {
    const auto block = Spawn("Metal block", Vec2{0, 60} + test.offset);
    block->rigidbody->SetGravityScale(0);
    Frames(3);
    EXPECT_EQ(block->IsUnderWater, test.underWater) << test.offset.x << " " << test.offset.y;
    Destroy(block->object);
    Frames();
  }
}

TEST_F(Water, NothingFloatsFromTheBoilAndTheLivingAreScalded) {
  for (const float celsius : {99.9f, 100.f}) {
    SetAmbient(celsius);
    const auto crate = Spawn("Crate", {40, -2});
    RunFor(8);
    if (celsius < 100)
      EXPECT_GT(crate->object->Position().y, kSurface - 1);
    else
      EXPECT_LT(crate->object->Position().y, kBed + 1);
    Destroy(crate->object);
  }

  const auto person = SpawnItem("Human", {60, -1})->GetComponent<PersonBehaviour>();
  RunFor(0.5f);
  EXPECT_GT(person->PainLevel, 0.9f);
  for (const Ref<LimbBehaviour>& limb : person->Limbs) EXPECT_GE(limb->PhysicalBehaviour->BurnProgress, 0.5f);
}

TEST_F(Water, IceHoldsWhatFloatsUntilTheThaw) {
  const auto crate = Spawn("Crate", {40, 5});
  RunFor(5);
  SetAmbient(-20);
  ASSERT_TRUE(IsFrozen(*crate));
  EXPECT_TRUE(crate->object->GetComponent<FrozenInIceBehaviour>());
  const Vec2 held = crate->rigidbody->Position();
  RunFor(2);
  EXPECT_EQ(crate->rigidbody->Position(), held);
  EXPECT_LE(crate->Temperature, -20);
  EXPECT_GT(crate->Wetness, 0.9f);

  SetAmbient(18);
  EXPECT_FALSE(IsFrozen(*crate));
  RunFor(0.2f);
  EXPECT_FALSE(crate->object->GetComponent<FrozenInIceBehaviour>());
  EXPECT_TRUE(sea->frozenInIce.empty());
}

TEST_F(Water, IceLetsGoOfADraggedOutBodyOnceAndLeavesThePlayersFreeze) {
  const auto crate = Spawn("Crate", {40, 5});
  RunFor(5);
  SetAmbient(-20);
  crate->object->SetPosition({-20, 6});
  RunFor(0.2f);
  EXPECT_FALSE(IsFrozen(*crate));

  FreezeStackController::RequestFreeze(crate->rigidbody);
  RunFor(1);
  EXPECT_TRUE(IsFrozen(*crate));
  EXPECT_THAT(sea->frozenInIce, testing::Contains(crate));
  EXPECT_GT(crate->Wetness, 0.9f);
  SetAmbient(18);
  RunFor(0.2f);
  EXPECT_TRUE(IsFrozen(*crate));
}

TEST_F(Water, IceTakesABodyWithAOneInTwentyShareOfItsPointsInside) {
  for (const int count : {20, 21}) {
    const auto block = Spawn("Metal block", {-20, 8});
    block->rigidbody->SetGravityScale(0);
    Frames();
    // One point in the water, the rest far above it.
    block->LocalColliderGridPoints.assign(count - 1, Vec2{0, 100});
    block->LocalColliderGridPoints.push_back(block->object->InverseTransformPoint({40, -1}));
    SetAmbient(-0.1f);
    EXPECT_EQ(IsFrozen(*block), count == 20) << count;
    SetAmbient(18);
    Destroy(block->object);
    Frames();
  }
}

TEST_F(Water, PutsOutFireAndQuenchesHotMetal) {
  LookAt({40, 3}, 8);
  const auto beam = Spawn("Steel beam", {50, 6});
  Frames();
  beam->Temperature = 600;
  audio::TakeStarted();
  RunFor(3);
  EXPECT_EQ(Started("WaterSizzle"), 1);
  EXPECT_LT(beam->Temperature, 100);

  const auto plank = Spawn("Plank", {40, 6});
  Frames();
  plank->Ignite(true);
  ASSERT_TRUE(plank->OnFire());
  RunUntil([&] { return plank->IsUnderWater; });
  RunFor(0.2f);
  EXPECT_FALSE(plank->OnFire());
}

TEST_F(Water, AHeadHeldUnderRunsOutOfAirInFortySecondsAndThenTheLimbsDie) {
  const auto person = SpawnItem("Human", {60, -3})->GetComponent<PersonBehaviour>();
  Frames();
  for (const Ref<LimbBehaviour>& limb : person->Limbs) limb->PhysicalBehaviour->BuoyancyModifier = 0;
  RunFor(35);
  EXPECT_GT(person->OxygenLevel, 0.05f);
  RunFor(7);
  ASSERT_LT(person->OxygenLevel, 0.05f);
  const float before = person->Limbs[1]->Health;
  RunFor(1);
  EXPECT_NEAR(before - person->Limbs[1]->Health, 4, 1);
}

TEST_F(Water, BulletsSplashTheSurfaceOncePerShot) {
  LookAt({40, 3}, 8);
  const Ref<GameObject> pistol = SpawnItem("Pistol", {40, 7});
  pistol->GetComponent<Rigidbody>()->SetType(BodyType::Kinematic);
  pistol->SetRotation(-90);
  Frames(2);
  audio::TakeStarted();
  for (int shot = 0; shot < 3; ++shot) {
    Activate(pistol);
    RunFor(0.4f);
  }
  EXPECT_EQ(Started("ShotSplash"), 3);
}

TEST_F(Water, AGrenadeUnderWaterBlastsWithTheUnderwaterEffectAndStillHits) {
  LookAt({40, 3}, 8);
  const auto grenade = Spawn("Hand grenade", {40, 1.5f});
  const auto block = Spawn("Metal block", {42, 1.5f});
  for (const auto& body : {grenade, block}) body->rigidbody->SetGravityScale(0);
  Frames(2);
  const auto count = [](std::string_view name) {
    const Found<GameObject> roots = RootObjects();
    return std::ranges::count_if(roots, [&](auto root) { return root->Name() == name; });
  };
  grenade->object->GetComponent<ExplosiveBehaviour>()->ForceImmediateExplosion();
  audio::TakeStarted();
  RunUntil([&] { return !grenade; }, 1);
  EXPECT_EQ(count("UnderwaterExplosion"), 1);
  EXPECT_EQ(count("Explosion") + count("BigExplosion"), 0);
  EXPECT_GT(Length(block->rigidbody->Velocity()), 1);
  RunFor(0.5f);
  EXPECT_EQ(Started("ExplosionSplash"), 1);
}

TEST_F(Water, WashesStainsOffWhatMovesInIt) {
  const auto crate = Spawn("Crate", {40, -1});
  crate->rigidbody->SetGravityScale(0);
  Frames();
  crate->object->Send<msg::Decal>(
      {Load<DecalDescriptor>("Decals/Blood"), crate->object->Position(), colors::kRed});
  const auto marks = [&] { return crate->object->GetComponent<DecalControllerBehaviour>()->Marks(); };
  ASSERT_TRUE(marks() && !marks()->Marks().empty());
  RunUntil([&] {
    crate->rigidbody->SetVelocity({3, 0});
    return !marks() || marks()->Marks().empty();
  });
  EXPECT_TRUE(!marks() || marks()->Marks().empty());
}

TEST_F(Water, DragEasesWithSpeedDownToAFloor) {
  const auto exact = [&](float speed) {
    const float scaled = 0.2f * speed * speed;
    return Clamp(std::pow(1 + scaled, scaled * sea->Drag), 0.6f, 1);
  };
  ASSERT_LT(sea->Drag, 0);
  for (const float speed : {0.f, 0.05f, 0.3f, 0.49f, 0.51f, 1.f, 2.5f})
    EXPECT_NEAR(sea->GetDragFactor({0, speed}), exact(speed), 1e-6f) << speed;
  EXPECT_FLOAT_EQ(sea->GetDragFactor({30, 0}), 0.6f);
  sea->Drag = 2;
  EXPECT_FLOAT_EQ(sea->GetDragFactor({3, 0}), 1);
}

TEST_F(Water, TheSeaShowsTheSkyOfTheChosenBackground) {
  const Ref<GameObject> sky = FindObject("Sky");
  const char* skies[] = {"Overcast", "Dusk", "Clear", "Storm"};
  for (int value = 0; value < 4; ++value) {
    UserPreferenceManager::Current().Background = value;
    sky->GetComponent<MapBackgroundPreferences>()->OnBackgroundChanged(
        PreferenceExtensions::GetField("Background"));
    for (int other = 0; other < 4; ++other)
      EXPECT_EQ(sky->Find(skies[other])->IsActive(), other == value) << value << " " << skies[other];
  }
  UserPreferenceManager::Current().Background = 0;
}

TEST_F(Water, TheSeaIsHeardNearItAndFromAbove) {
  const auto surf = sea->object->Find("Surf")->GetComponent<WaterSoundBehaviour>();
  EXPECT_FLOAT_EQ(surf->VolumeAt({60, 5}), 1);
  EXPECT_FLOAT_EQ(surf->VolumeAt({-40, 5}), 0);
  EXPECT_FLOAT_EQ(surf->VolumeAt({60, kBed}), 0);
  EXPECT_GT(surf->VolumeAt({-21.5f, 5}), 0);
  EXPECT_LT(surf->VolumeAt({-21.5f, 5}), 1);
}

}  // namespace
}  // namespace game
