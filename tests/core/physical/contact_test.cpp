/*
 * Checks what a body does when something touches it: a landing, a slide, a shot, a decal or a
 * laser. Most tests place bodies, let physics run or send a message, and then look at the sounds,
 * particles, child components or spawned objects that result. The laser tests call the ray helpers
 * directly on blocks at known places, so distances can be worked out by hand. The last test needs
 * no scene and feeds made-up contacts to the impulse helpers.
 */
#include "core/messages.h"
#include "core/physical/body_test.h"
#include "core/utils/contacts.h"
#include "core/utils/lasers.h"
#include "core/utils/queries.h"
#include "weapons/ballistics/shot.h"
#include "world/environment/decals/decal_controller.h"
#include "world/view/camera_shake.h"

namespace game {
namespace {

using BodyContact = BodyTest;

TEST_F(BodyContact, LandsWithItsOwnSoundAsLoudAsTheFall) {
  // Returns the volume of the first matching sound at the moment of contact, or 0 if there was
  // none. Destroying the body clears the ground for the next drop, and TakeSounds empties the
  // record of started clips.
  const auto drop = [&](std::string_view kind, float height, std::string_view sound) {
    const Body body = Make(kind, {0, height});
    RunUntil([&] { return body->IsTouchingSomething(); });
    Destroy(body->object);
    const std::vector<float> volumes = TakeSounds(sound);
    return volumes.empty() ? 0 : volumes[0];
  };
  const float gentle = drop("Plank", 0.12f, "WoodSoft");
  EXPECT_GT(gentle, 0);
  EXPECT_GT(drop("Plank", 3, "WoodHard"), gentle * 3);
  EXPECT_GT(drop("Beam", 3, "MetalHard"), 0);
  EXPECT_GT(CameraShakeBehaviour::main->shakeIntensity, 0);
}

TEST_F(BodyContact, SlidingSteelIsHeardAndSparksUntilItSlows) {
  LookAt({5, 2}, 10);
  const Body beam = Make("Beam", {0, 0.18f});
  RunFor(0.5f);
  beam->rigidbody->SetVelocity({9, 0});
  RunFor(0.4f);
  const Ref<AudioSource> loop = beam->object->GetComponents<AudioSource>().back();
  EXPECT_TRUE(loop->IsPlaying());
  // The volume is a fortieth of the sliding speed, so 4 units a second are heard at 0.1.
  EXPECT_NEAR(loop->volume, beam->rigidbody->Velocity().x / 40, 0.02f);
  EXPECT_GT(ParticlesOf(beam, "MetalScrape"), 0);

  // Long enough for friction to slow the beam. The source must then be disabled, not merely
  // silent.
  RunFor(2.5f);
  EXPECT_FALSE(loop->enabled);
  EXPECT_EQ(ParticlesOf(beam, "MetalScrape"), 0);

  UserPreferenceManager::Current().FancyEffects = false;
  beam->rigidbody->SetVelocity({-9, 0});
  RunFor(0.4f);
  EXPECT_EQ(ParticlesOf(beam, "MetalScrape"), 0);
}

TEST_F(BodyContact, AShotShowsItsImpactSizedByTheDamage) {
  const Body body = Float("Block", {0, 5});
  body->Properties = MakeAsset<PhysicalProperties>();
  body->Properties->ShotImpact = Prefab::CopyOf(*CreateObject("Original"));
  // The new name tells the spawned impact apart from the Original object, which is still in the
  // scene.
  body->Properties->ShotImpact->Root()->SetName("Impact");

  body->object->Send<msg::Shot>({.normal = kLeft, .point = {-0.5f, 5}, .damage = 100});
  const Ref<GameObject> impact = FindObject("Impact");
  EXPECT_NEAR(impact->LocalScale().x, 1.32f, 0.01f);
  EXPECT_LT(Distance(impact->Up(), kLeft), 1e-4);
}

TEST_F(BodyContact, KeepsOneDecalLayerForEachKind) {
  const Body body = Float("Block", {0, 5});
  Frames();
  const auto blood = MakeAsset<DecalDescriptor>();
  // The first two messages share a descriptor and so a controller; the third brings its own, which
  // makes two.
  for (const auto& kind : {blood, blood, MakeAsset<DecalDescriptor>()})
    body->object->Send<msg::Decal>({kind, {0, 5}});
  EXPECT_EQ(body->object->GetComponents<DecalControllerBehaviour>().size(), 2u);
}

TEST_F(BodyContact, LasersPassGlassAndBounceBetweenMirrors) {
  for (float x : {2, 4}) Float("Block", {x, 5})->AbsorbsLasers = false;
  const Body right = Float("Block", {6, 5});
  const Body left = Float("Block", {-2, 5});
  Frames();

  // The near face of the right block is at 5.5. The ray passes two blocks on its way there, which
  // is its depth of 2, and a limit of 2 therefore ends it before it hits anything.
  const Utils::LaserHit hit = Utils::MaterialAwareRaycast({0, 5}, kRight, 100, Layer::Objects);
  EXPECT_EQ(hit.physicalBehaviour, right);
  EXPECT_EQ(hit.rayDepth, 2);
  EXPECT_NEAR(hit.totalDistance, 5.48f, 0.02f);
  EXPECT_FALSE(Utils::MaterialAwareRaycast({0, 5}, kRight, 100, Layer::Objects, 2).hit);

  right->ReflectsLasers = left->ReflectsLasers = true;
  std::vector<Utils::LaserHit> path;
  // Hits alternate between the mirrors, beginning with the right one at index 0, so the odd index
  // 63 belongs to the left. The blocks passed on the way are not listed.
  Utils::GetLaserEndPoint({0, 5}, kRight, path, Layer::Objects, 1000, 8);
  ASSERT_EQ(path.size(), 64u);
  EXPECT_EQ(path[63].physicalBehaviour, left);

  path.clear();
  // Of the 6.5 units, 5.5 are used up to reach the right mirror. The remaining 1 leads back to x =
  // 4.5, where the path ends in the open.
  Utils::GetLaserEndPoint({0, 5}, kRight, path, Layer::Objects, 6.5f);
  ASSERT_EQ(path.size(), 2u);
  EXPECT_NEAR(path[1].point.x, 4.5f, 0.05f);

  // The ray starts in front of the block, which spans 5.5 to 6.5, and must still report the far
  // face.
  EXPECT_NEAR(Utils::CastRayUntilOutside(right->object, {5, 5}, kRight, 2).x, 6.5f, 0.08f);
}

TEST(ContactImpulses, OutliersAndNumbersThatAreNotFiniteAreLeftOut) {
  // Low outliers are the ones dropped: {1, 1, 10} gives 10, while 1 and 2 are close enough to be
  // averaged. Infinity and NaN are left out before that, so they cannot spoil the mean.
  const std::pair<std::vector<float>, float> cases[] = {
      {{3}, 3},           {{1, 2}, 1.5f}, {{0, 4}, 4}, {{1, 1, 10}, 10}, {{kInfinity, 2, 3}, 2.5f},
      {{2, NAN, 3}, 2.5f}};
  for (const auto& [impulses, expected] : cases) {
    std::vector<ContactPoint> contacts;
    for (float impulse : impulses) contacts.push_back({.normalImpulse = impulse});
    EXPECT_FLOAT_EQ(Utils::GetAverageImpulseRemoveOutliers(contacts), expected);
    EXPECT_TRUE(std::isfinite(Utils::GetFirstValidContact(contacts).normalImpulse));
  }
}

}  // namespace
}  // namespace game
