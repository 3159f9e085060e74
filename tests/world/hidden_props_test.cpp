/*
 * Plays through the hidden things of the maps by sending them messages, moving cameras and letting
 * time run, then looks at what is visible, active or unlocked. The simple props are built from
 * bare components with their fields set by hand, while the portal and the crystal come from the
 * game's own prefab and map. Much of it depends on timing, so the run times are chosen to fall
 * clearly before or after a threshold. Clock and audio records are shared beyond the scene, and
 * the test that uses them drains or resets them itself.
 */
#include <string>
#include <vector>

#include "core/messages.h"
#include "engine/audio/audio.h"
#include "engine/platform/host.h"
#include "engine/render/camera.h"
#include "support/engine_test.h"
#include "weapons/ballistics/shot.h"
#include "world/maps/map_config.h"
#include "world/maps/map_loader.h"
#include "world/secrets/hidden_event.h"
#include "world/secrets/hidden_props.h"
#include "world/secrets/item_persistence.h"
#include "world/secrets/portal.h"
#include "world/secrets/portal_opening.h"

namespace game {
namespace {

using HiddenProps = EngineTest;

TEST_F(HiddenProps, APoliceBoxFadesOnceWhenFirstSeen) {
  const Ref<GameObject> box = CreateObject("Box");
  const auto sprite = box->AddComponent<SpriteRenderer>();
  const auto police = box->AddComponent<PoliceBoxBehaviour>();
  police->SpriteRenderer = sprite;
  police->Duration = 0.5f;
  Frames(1);
  EXPECT_FALSE(police->IsBusy());
  box->Send<msg::BecameVisible>();
  // A repeated message must not disturb the fade under way: 0.25 of its 0.5 seconds later the
  // alpha is still near one half, and after 0.6 seconds in all the box is switched off.
  box->Send<msg::BecameVisible>();
  EXPECT_TRUE(police->IsBusy());
  RunFor(0.25f);
  EXPECT_NEAR(sprite->color.a, 0.5f, 0.1f);
  RunFor(0.35f);
  EXPECT_FALSE(box->IsActive());
}

TEST_F(HiddenProps, DaySoundsPlayOnceADayAndTheStartWinsASharedHour) {
  // Pins the clock, so that day and hour change only where the test changes them.
  host::Overridden().now = host::DateTime{.year = 2026, .month = 3, .day = 4, .hour = 7};
  const Ref<GameObject> owner = CreateObject("Day sounds");
  const auto spooky = owner->AddComponent<SpookyStuffBehaviour>();
  spooky->Source = owner->AddComponent<AudioSource>();
  spooky->StartOfDaySound = Load<AudioClip>("Sounds/HallAmbience");
  spooky->EndOfDaySound = Load<AudioClip>("Sounds/RainLoop");
  // Both sounds fall due at the same hour, and only the one for the start of the day may be heard.
  spooky->StartOfDayTime = spooky->EndOfDayTime = 7;
  // Taking the list also empties it, which drops sounds started earlier; played() then reports
  // only what came since the last look.
  audio::TakeStarted();
  const auto played = [] {
    std::vector<std::string> names;
    for (const auto& started : audio::TakeStarted()) names.push_back(started.clip->name);
    return names;
  };
  Frames(1);  // the first tick plays it
  // Same day, same hour: this second look adds no sound.
  spooky->Check();
  EXPECT_EQ(played(), std::vector<std::string>{"HallAmbience"});
  host::Overridden().now->day = 5;
  spooky->Check();  // sees the new day only after this hour's look, and plays again at the next
  spooky->Check();
  spooky->Check();
  EXPECT_EQ(played(), std::vector<std::string>{"HallAmbience"});
  // The pinned time belongs to the host layer and not to the scene, so it is cleared here for the
  // tests that follow.
  host::Overridden().now.reset();
}

TEST_F(HiddenProps, TheBackdropShaderFollowsTheMainCamera) {
  const auto camera = CreateObject("Camera")->AddComponent<Camera>();
  camera->object->SetPosition({3, 4});
  camera->orthographicSize = 12;
  const Ref<GameObject> backdrop = CreateObject("Backdrop");
  backdrop->SetPosition({1, 1});
  const auto vila = backdrop->AddComponent<Vila>();
  vila->material = MakeAsset<Material>();
  Frames(1, true);
  // The offset is the camera's position minus the backdrop's: (3, 4) - (1, 1) = (2, 3).
  EXPECT_EQ(vila->material->values.GetVector(Symbol("_Offset")), Vec4(2, 3, 0, 0));
  EXPECT_EQ(vila->material->values.GetVector(Symbol("_Ortho")).x, 12);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

using PortalOpening = SandboxTest;

TEST_F(PortalOpening, GrowsAlongItsCurveAndBursts) {
  const Ref<GameObject> owner = CreateObject("Opening");
  const auto opening = owner->AddComponent<WhOpening>();
  // The curve runs from 0 to 2 over the whole duration, so 0.25 of 0.5 seconds gives a scale of
  // about 1.
  opening->GrowingCurve = Curve::Linear(0, 0, 1, 2);
  opening->duration = 0.5f;
  RunFor(0.25f);
  EXPECT_NEAR(owner->LocalScale().x, 1, 0.15f);
  // Now 0.75 seconds have passed, well beyond the duration, and the opening has switched itself
  // off.
  RunFor(0.5f);
  EXPECT_FALSE(owner->IsActive());
}

/// A portal of the game's own, in view of the main camera.
Ref<wh> PlacePortal(playtest::Playtest& test) {
  test.LookAt({0, 5});
  return Instantiate(Load<Prefab>("Secrets/Portal"), Vec2{0, 5})->GetComponent<wh>();
}

TEST_F(PortalOpening, APortalWatchedTenSecondsOffersTheHiddenMapAndLookingAwayStartsItOver) {
  const Ref<wh> portal = PlacePortal(*this);
  RunFor(6);
  LookAt({200, 5});
  Frames(2);
  EXPECT_EQ(portal->t, 0);
  LookAt({0, 5});
  // The portal has been watched for 15 seconds in all but only 9 since the camera came back, so it
  // stays shut unless looking away failed to reset the count. Another 1.5 seconds bring the count
  // past ten.
  RunFor(9);
  EXPECT_FALSE(portal->liftoff);
  RunFor(1.5f);
  ASSERT_TRUE(portal->liftoff);

  // The map to load is a new one, which no menu lists; clearing the scene goes there.
  EXPECT_FALSE(MapRegistry::HasMap(MapLoaderBehaviour::CurrentMap()->UniqueIdentity));
  Click("Clear");
  Frames(3);
  ASSERT_TRUE(MapConfig::Instance);
  EXPECT_EQ(MapConfig::Instance->object->Name(), "Uncharted");
  EXPECT_FALSE(FindComponent<wh>()) << "the portal went with the old map's objects";
}

TEST_F(PortalOpening, TwoCamerasWatchAPortalThroughInHalfTheTime) {
  const Ref<wh> portal = PlacePortal(*this);
  const Ref<Camera> second = CreateObject("Second camera")->AddComponent<Camera>();
  second->object->SetPosition({0, 5});
  // Two cameras for 5.5 seconds count as 11, past the ten that are needed; one camera alone would
  // reach only 5.5.
  RunFor(5.5f);
  EXPECT_TRUE(portal->liftoff);
}

// Starts in the map that holds the crystal and its event, since the test uses the objects placed
// there.
class SnowfieldSecret : public EngineTest {
 protected:
  SnowfieldSecret() : EngineTest({.start = playtest::Start::Sandbox, .map = "Snowfield"}) {}
};

TEST_F(SnowfieldSecret, TheCrystalOnceShotCallsDownWhatLeavesTheStrangeShard) {
  // If the shard were unlocked beforehand, the check at the end would prove nothing.
  ASSERT_FALSE(ItemPersistence::Has("Strange shard"));
  // The event sleeps until the crystal is shot, so a search of active objects alone would miss it.
  const Ref<ep> event = FindComponent<ep>(Search::IncludeInactive);
  ASSERT_TRUE(event);
  EXPECT_FALSE(event->object->IsActive());
  const Ref<GameObject> crystal = event->object->Parent()->Find("Crystal");
  crystal->Send<msg::Shot>({.normal = kLeft, .point = crystal->Position(), .damage = 4});
  Frames();
  EXPECT_TRUE(event->object->IsActive());
  EXPECT_FALSE(crystal->IsActive()) << "it goes out, so that it calls once";
  RunFor(event->duration + 1);
  EXPECT_FALSE(event->object->IsActive());
  EXPECT_TRUE(ItemPersistence::Has("Strange shard"));
  bool left = false;
  // The shard is looked for among the root objects, so it must not hang under the event, which is
  // switched off by now.
  for (Ref<GameObject> root : RootObjects()) left |= root->Name() == "Strange shard";
  EXPECT_TRUE(left);
}

}  // namespace
}  // namespace game
