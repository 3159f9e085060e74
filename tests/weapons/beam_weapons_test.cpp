/*
 * Fires each beam weapon at bodies hung in its way and checks what is hit, how hard, and when the
 * weapon may fire again. Gun hangs a weapon, fixes it in place and returns the component under
 * test; Activate or a set charge then fires it, and frames run before the results are read. Timing
 * is judged by the renderers, the busy flag, the blast objects among the scene's roots, and the
 * sounds started. Loops over several cases destroy their bodies at the end of a round, because
 * leftovers would stand in the next beam.
 */
#include <cmath>

#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "engine/audio/audio.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/shapes/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/settings/preferences.h"
#include "machines/damage/damagable_machinery.h"
#include "state/object_state_converter.h"
#include "weapons/beams/android_laser.h"
#include "weapons/beams/beam_cannon.h"
#include "weapons/beams/beam_rifle.h"
#include "weapons/beams/pulse_drum.h"
#include "weapons/beams/ray_cannon.h"
#include "weapons/blast_test.h"
#include "world/environment/ambient_temperature_grid.h"

namespace game {
namespace {

class BeamWeapons : public BlastTest {
 protected:
  // The preferences outlast a test, so the setting is put back here, even where a test stopped at
  // a failed assertion.
  ~BeamWeapons() override { UserPreferenceManager::Current().AmbientTemperatureTransfer = false; }

  /// Held still at `at`, pointing along `degrees`.
  template <class T>
  Ref<T> Gun(std::string_view item, Vec2 at, float degrees = 0) {
    const auto body = Hang(item, at);
    body->rigidbody->SetType(BodyType::Kinematic);
    body->object->SetRotation(degrees);
    return body->object->GetComponent<T>();
  }

  // Taking the started clips also empties their list, so the result covers the time since the last
  // call, whichever clip that call asked for. Calling it and ignoring the result therefore clears
  // earlier sounds. `clip` may be just a part of the name.
  static int Played(std::string_view clip) {
    int count = 0;
    for (const audio::StartedClip& started : audio::TakeStarted())
      if (started.clip && started.clip->name.find(clip) != std::string_view::npos) ++count;
    return count;
  }
};

// The limit lies at a charge of 50: exactly 50 still fires the normal shot, which stops at the
// near block, while 50.5 goes on to the far one.
TEST_F(BeamWeapons, ABeamCannonBlastsTheFirstThingUnlessOverchargedWhenItBlastsEverythingOnItsLine) {
  const struct {
    float charge;
    bool farCrateHit;
  } cases[] = {{50, false}, {50.5f, true}};
  for (const auto& [charge, farCrateHit] : cases) {
    const auto nearCrate = Hang("Metal block", {4, 5}), farCrate = Hang("Metal block", {8, 5});
    const auto cannon = Gun<BeamCannonBehaviour>("Beam cannon", {0, 5});
    Frames(2);
    cannon->PhysicalBehaviour->SetCharge(charge);
    // Read before the shot, so that the check below measures the warming from the shot and not the
    // cannon's starting temperature.
    const float cannonHeat = cannon->PhysicalBehaviour->Temperature;
    Activate(cannon->object);
    Frames(1);
    EXPECT_GT(nearCrate->Temperature, 250) << charge;
    EXPECT_GT(nearCrate->BurnIntensity, 0.9f) << charge;
    EXPECT_EQ(farCrate->Temperature > 250, farCrateHit) << charge;
    EXPECT_TRUE(cannon->LineRenderer->enabled);
    // The normal shot warms the cannon; the overcharged one does not.
    EXPECT_NEAR(cannon->PhysicalBehaviour->Temperature - cannonHeat, farCrateHit ? 0 : 30, 3) << charge;
    RunFor(0.1f);
    EXPECT_FALSE(cannon->LineRenderer->enabled) << "it blinks";
    EXPECT_FALSE(cannon->GlowSprite->enabled);
    // A blast may have destroyed a block, so a reference can be empty by now.
    for (const auto& body : {nearCrate, farCrate})
      if (body) Destroy(body->object);
    Destroy(cannon->object);
    Frames(2);
  }
}

TEST_F(BeamWeapons, AnOverchargedBeamBlastsWhatItPassesButNotTheInvisibleZonesItCrosses) {
  // Straight down past a sentry, through the zone where it looks for people, onto a block and the floor.
  SpawnItem("Sentry turret", {3, 0.6f});
  const auto block = Hang("Metal block", {7, 3.5f});
  const auto cannon = Gun<BeamCannonBehaviour>("Beam cannon", {7, 6}, -90);
  Frames(30);
  // Above the limit of 50, so the beam passes through what it hits.
  cannon->PhysicalBehaviour->SetCharge(60);
  const float heat = block->Temperature;
  Activate(cannon->object);
  Frames(1);
  EXPECT_GT(block->Temperature, heat + 250);
  // A zone counted as a hit would make this 3.
  EXPECT_EQ(cannon->bufferLength, 2) << "the block and the floor";
}

TEST_F(BeamWeapons, ABeamRifleSeversLimbsButSparesItselfAndMustCoolBetweenShots) {
  const auto person = SpawnItem("Human", {6, 0})->GetComponent<PersonBehaviour>();
  RunFor(0.5f);
  const auto rifle = Gun<BeamRifleBehaviour>("Beam rifle", {0, 1.2f});
  Frames(2);
  EXPECT_FLOAT_EQ(rifle->renderer->values.GetFloat(Symbol("_GlowIntensity")), 1) << "cool and ready";
  const float ownHeat = rifle->phys->Temperature;
  const int limbs = static_cast<int>(person->Limbs.size());
  // Clears the sounds so far, so that the count below is of this one shot.
  Played("BeamRifleShot");

  Activate(rifle->object);
  Frames(1);
  EXPECT_EQ(Played("BeamRifleShot"), 1);
  EXPECT_LT(rifle->renderer->values.GetFloat(Symbol("_GlowIntensity")), 0.1f) << "just fired";
  EXPECT_NEAR(rifle->phys->Temperature - ownHeat, 10, 1) << "only its own shot warms it";
  // The beam's last point lies at full range along the barrel: the person in its way does not
  // shorten it.
  EXPECT_EQ(rifle->positions[2], rifle->BarrelPosition() + rifle->BarrelDirection() * rifle->BeamRange);
  int cut = 0;
  for (const Ref<LimbBehaviour>& limb : person->Limbs)
    if (!limb || !limb->HasJoint || limb->IsDismembered) ++cut;
  EXPECT_GT(cut, 0) << "of " << limbs;

  // The rifle is still cooling 0.8 seconds after its shot and ready again at about 1.1. The
  // refused use in between must not start the cooling anew, or the third one would fail as well.
  RunFor(0.8f);
  Activate(rifle->object);
  Frames(1);
  EXPECT_EQ(Played("BeamRifleShot"), 0) << "still cooling";
  RunFor(0.3f);
  Activate(rifle->object);
  Frames(1);
  EXPECT_EQ(Played("BeamRifleShot"), 1);
}

// The shot is followed from its start: charging at 0.2 seconds, ray on at 0.4, still burning at
// 1.2, blasted and idle by 1.4. The cannon is used again while charging and while burning, and
// neither use may restart the shot or line up another.
TEST_F(BeamWeapons, ARayCannonChargesBurnsThenBlastsOnceAndIgnoresUseMeanwhile) {
  const auto crate = Hang("Crate", {5, 5});
  const auto cannon = Gun<RayCannonBehaviour>("Ray cannon", {0, 5});
  Frames(2);
  Activate(cannon->object);
  RunFor(0.2f);
  EXPECT_TRUE(cannon->isBusy);
  EXPECT_FALSE(cannon->RayRenderer->enabled) << "still charging";
  Activate(cannon->object);
  RunFor(0.2f);
  EXPECT_TRUE(cannon->RayRenderer->enabled);
  // The ray's points are local to its own object, so the end is brought into the world before it
  // is compared. It should lie near the crate's closer side, half a unit before its centre: about
  // 4.5 for a crate at 5.
  EXPECT_NEAR(cannon->RayRenderer->object->TransformPoint(cannon->RayRenderer->positions[1]).x,
              crate->object->Position().x - 0.5f, 0.3f)
      << "the ray ends on the crate";
  EXPECT_GT(crate->Temperature, 40);
  Activate(cannon->object);
  RunFor(0.8f);
  EXPECT_TRUE(cannon->isBusy) << "burning";
  EXPECT_EQ(CountRoots("RayCannonBlast"), 0);
  RunFor(0.2f);
  EXPECT_FALSE(cannon->isBusy);
  EXPECT_FALSE(cannon->RayRenderer->enabled);
  EXPECT_EQ(CountRoots("RayCannonBlast"), 1);
  RunFor(2);
  EXPECT_EQ(CountRoots("RayCannonBlast"), 0) << "the uses during the shot started nothing";
}

TEST_F(BeamWeapons, ARayCannonCopiedInTheMiddleOfAShotComesBackIdleAndFires) {
  const auto cannon = Gun<RayCannonBehaviour>("Ray cannon", {0, 5});
  Frames(2);
  Activate(cannon->object);
  // Half a second in, the cannon is past charging and its ray is burning.
  RunFor(0.5f);
  ASSERT_TRUE(cannon->isBusy);
  // The snapshot is taken relative to the cannon's own position, so the copy lands exactly at 0,
  // 8.
  const Ref<GameObject> copy = ObjectStateConverter::Convert(
      ObjectStateConverter::Convert(std::vector<Ref<GameObject>>{cannon->object}, cannon->object->Position()),
      {0, 8})[0];
  copy->GetComponent<Rigidbody>()->SetType(BodyType::Kinematic);
  Frames(2);
  const auto copied = copy->GetComponent<RayCannonBehaviour>();
  // A busy cannon ignores use, so a copy that kept the flag without the shot behind it could not
  // be fired again.
  EXPECT_FALSE(copied->isBusy);
  EXPECT_FALSE(copied->RayRenderer->enabled);
  Activate(copy);
  RunFor(0.5f);
  EXPECT_TRUE(copied->isBusy);
  EXPECT_TRUE(copied->RayRenderer->enabled);
}

TEST_F(BeamWeapons, ARayCannonSwungWhileItBurnsBlastsWhereItsRayLastEnded) {
  const auto cannon = Gun<RayCannonBehaviour>("Ray cannon", {0, 5});
  Frames(2);
  // At 60 frames a second this is 6 degrees a frame, which moves the ray's end by about half a
  // unit at a distance of 5. A blast placed from a ray one frame off would miss the tolerance of
  // 0.05.
  cannon->PhysicalBehaviour->rigidbody->SetAngularVelocity(360);  // degrees a second
  // Set free, the impact stays where the ray last ended instead of turning with the cannon.
  const Ref<GameObject> impact = cannon->ImpactParticles->object;
  impact->SetParent(nullptr);
  Activate(cannon->object);
  ASSERT_TRUE(RunUntil([&] { return CountRoots("RayCannonBlast") > 0; }, 2));
  for (const Ref<GameObject>& root : RootObjects()) {
    if (root->Name() == "RayCannonBlast") {
      EXPECT_LT(Distance(root->Position(), impact->Position()), 0.05f);
    }
  }
}

TEST_F(BeamWeapons, ARayCannonHeatsTheAirAlongItsRayOnlyWhileTheAirIsSimulated) {
  Hang("Crate", {8, 5});
  const auto& grid = *AmbientTemperatureGridBehaviour::Instance;
  // The round without simulated air comes first, while the grid still holds no heat from a ray.
  for (const bool simulated : {false, true}) {
    UserPreferenceManager::Current().AmbientTemperatureTransfer = simulated;
    const auto cannon = Gun<RayCannonBehaviour>("Ray cannon", {0, 5});
    Frames(2);
    Activate(cannon->object);
    RunFor(0.6f);
    // All three points lie between the cannon at 0 and the crate at 8, so the ray crosses them.
    for (const float x : {1.f, 4.f, 6.f}) EXPECT_EQ(grid.GetTemperatureAtPoint({x, 5}) > 30, simulated) << x;
    EXPECT_LT(grid.GetTemperatureAtPoint({4, 9}), 25) << "off the ray";
    Destroy(cannon->object);
    Frames(2);
  }
}

// The rounds compare six rays without charge, six with a charge of 5, and one ray without charge.
// Each has a new crate and drum, so a speed comes from a single pulse. The crate must hardly move
// up or down, which shows that the fan of rays is even about its middle.
TEST_F(BeamWeapons, APulseDrumShovesWhatIsAheadHarderWhenChargedAndOneRayGoesStraight) {
  const struct {
    int rays;
    float charge;
  } cases[] = {{6, 0}, {6, 5}, {1, 0}};
  float speeds[3] = {};
  for (int i = 0; i < 3; ++i) {
    const auto crate = Hang("Crate", {2, 5});
    const auto drum = Gun<PulseDrumBehaviour>("Pulse drum", {0, 5});
    drum->RayCount = cases[i].rays;
    Frames(2);
    drum->PhysicalBehaviour->SetCharge(cases[i].charge);
    Activate(drum->object);
    Frames(3);
    speeds[i] = crate->rigidbody->Velocity().x;
    EXPECT_NEAR(crate->rigidbody->Velocity().y, 0, 0.2f) << i;
    Destroy(crate->object);
    Destroy(drum->object);
    Frames(2);
  }
  EXPECT_GT(speeds[0], 0.05f);
  // Three times the speed is asked for, less than the rise in force, to leave some margin.
  EXPECT_GT(speeds[1], speeds[0] * 3) << "charge 5 more than quadruples the force";
  EXPECT_GT(speeds[2], 0.01f) << "a single ray leaves from the middle, straight ahead";
  EXPECT_LT(speeds[2], speeds[0]);
}

TEST_F(BeamWeapons, AnAndroidLaserHeldChargedFiresOncePerCooldownAndKnocksBackWhatItHits) {
  const auto crate = Hang("Metal block", {4, 5});
  const auto laser = Gun<AndroidLaserBehaviour>("Android laser", {0, 5});
  Frames(2);
  Played("AndroidLaserShot");
  int shots = 0;
  for (int frame = 0; frame < 210; ++frame) {  // 3.5 seconds
    // Set again on each frame, as a lasting current would, so that the cooldown alone spaces the
    // shots.
    laser->trigger->SetCharge(20);
    Frames(1);
    // Each call counts one frame's sounds, and the sum gives the shots of the whole run.
    shots += Played("AndroidLaserShot");
  }
  EXPECT_EQ(shots, 4) << "at 0, 1, 2 and 3 seconds";
  EXPECT_GT(crate->rigidbody->Velocity().x, 0.5f);
  EXPECT_GT(crate->BurnProgress, 0);
}

// Tries both ways of firing, by use and by a charge on the trigger, and neither may make a sound
// or move the block.
TEST_F(BeamWeapons, ABrokenAndroidLaserNoLongerFires) {
  const auto crate = Hang("Metal block", {4, 5});
  const auto laser = Gun<AndroidLaserBehaviour>("Android laser", {0, 5});
  Frames(2);
  laser->object->GetComponent<DamagableMachineryBehaviour>()->SetAsBroken();
  Played("AndroidLaserShot");
  Activate(laser->object);
  laser->trigger->SetCharge(20);
  RunFor(0.5f);
  EXPECT_EQ(Played("AndroidLaserShot"), 0);
  EXPECT_NEAR(crate->rigidbody->Velocity().x, 0, 0.01f);
}

TEST_F(BeamWeapons, AMirroredAndroidLaserFiresOutOfItsMuzzleTheOtherWay) {
  for (const float mirror : {1.f, -1.f}) {
    const auto ahead = Hang("Metal block", {4 * mirror, 5}), behind = Hang("Metal block", {-4 * mirror, 5});
    const auto laser = Gun<AndroidLaserBehaviour>("Android laser", {0, 5});
    laser->object->SetLocalScale({mirror, 1});
    Frames(2);
    Activate(laser->object);
    Frames(2);
    // The one it hits takes the knock along the shot; the other only feels the blast a few units off.
    EXPECT_GT(ahead->rigidbody->Velocity().x * mirror, 3) << mirror;
    EXPECT_LT(std::abs(behind->rigidbody->Velocity().x), 2) << mirror;
    for (const auto& body : {ahead, behind}) Destroy(body->object);
    Destroy(laser->object);
    Frames(2);
  }
}

}  // namespace
}  // namespace game
