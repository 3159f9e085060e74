/*
 * Fires guns, shells and shrapnel at people and hung targets, then checks wounds, recoil,
 * ricochets, tracers, rates of fire and attachments. The fixture clamps a gun as a kinematic body
 * and subscribes to its bullet-entry event, so a test can shoot, let time pass and find in `hits`
 * what was struck, in order. Attachments are spawned on a named point of the gun and given a few
 * frames to connect. The tracer preference is global, so the tests that depend on it set it
 * themselves before firing.
 */
#include <gmock/gmock.h>

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "core/messages.h"
#include "engine/render/shapes/line_renderer.h"
#include "frontend/settings/preferences.h"
#include "interaction/dialogs/notifications.h"
#include "interaction/tools/user_activation.h"
#include "state/object_state_converter.h"
#include "weapons/ballistics/bullet_tracer_pool.h"
#include "weapons/ballistics/shot_receivers.h"
#include "weapons/ballistics/shrapnel_emitter.h"
#include "weapons/blast_test.h"
#include "weapons/firearms/attachment.h"
#include "weapons/firearms/attachment_kinds.h"
#include "weapons/firearms/machine_gun.h"

namespace game {
namespace {

class Firearms : public BlastTest {
 protected:
  using Gun = Ref<FirearmBehaviour>;

  /// Fixed in the air. `hits` lists what its bullets enter.
  Gun Clamp(std::string_view item, Vec2 position, bool flipped = false) {
    const Gun gun = SpawnItem(item, position, flipped)->GetComponent<FirearmBehaviour>();
    gun->object->GetComponent<Rigidbody>()->SetType(BodyType::Kinematic);
    // The handler appends to the fixture's list, so all guns clamped in one test share `hits`
    // until the test clears it.
    gun->BallisticsEmitter.BulletEntryEvent.Add(
        nullptr,
        [this](const BallisticsEmitter::CallbackParams& hit) { hits.push_back(hit.HitObject->object); });
    Frames(2);
    return gun;
  }
  void Hold(PhysicalBehaviour& body, float seconds) {
    ActivateByUser(body);
    // The comma operator makes the condition false at each check, so RunUntil uses up the whole
    // time while the trigger is pulled again and again.
    RunUntil([&] { return ActivateContinuouslyByUser(body), false; }, seconds);
  }
  Ref<FirearmAttachmentBehaviour> Mount(std::string_view item, Gun gun, std::string_view point) {
    const Ref<GameObject> part = SpawnItem(item, gun->object->Find(point)->Position());
    // Connecting takes a few frames and may not happen at all: a part that does not fit the point
    // is returned as well, so callers have to check Connected.
    Frames(6);
    return part->GetComponent<FirearmAttachmentBehaviour>();
  }
  static int Tracers() { return BulletTracerPool::Instance->GetActivePoolSize(); }

  std::vector<Ref<GameObject>> hits;
  // Filled only by the pistol test, which sets the exit callback itself; Clamp does not touch it.
  std::vector<Ref<GameObject>> exits;
};

TEST_F(Firearms, APistolShootsThroughAHumanOnEitherSideWithOrWithoutTracers) {
  for (const bool mirrored : {false, true}) {
    UserPreferenceManager::Current().TracerBullets = mirrored;
    // The two passes use people at x = 10 and x = -10, because the first person and gun are still
    // there during the second pass.
    const auto person = SpawnItem("Human", {mirrored ? -10 : 10, 1.22f})->GetComponent<PersonBehaviour>();
    RunFor(1);
    const Ref<LimbBehaviour> belly = person->Limbs[2];
    // Aim is taken from where the belly is after a second of settling, with the gun 3 units to one
    // side and turned toward it.
    const Gun gun = Clamp("Pistol", belly->object->Position() + Vec2(mirrored ? 3 : -3, -0.07f), mirrored);
    exits.clear();
    gun->BallisticsEmitter.BulletExitCallback = [&](const auto& left) {
      exits.push_back(left.HitObject->object);
    };
    Activate(gun->object);
    // No frame has run since the shot, so the tracer has to be created by the shot itself.
    EXPECT_EQ(Tracers(), mirrored ? 1 : 0);
    RunFor(0.3f);
    EXPECT_LT(belly->Health, belly->InitialHealth);
    // A bullet that an arm deflects may pass through the belly a second time.
    EXPECT_GE(belly->CirculationBehaviour->GunshotWoundCount, 1);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front(), Ref<GameObject>(belly->object));
    hits.clear();
    // Only the first hit is pinned down; the exits are searched, since the bullet may pass through
    // other limbs as well.
    EXPECT_THAT(exits, testing::Contains(Ref<GameObject>(belly->object)));
    EXPECT_FALSE(belly->CirculationBehaviour->BleedingParticles.empty());
  }
}

TEST_F(Firearms, TheKickIsAgainstTheShot) {
  for (const float facing : {1.f, -1.f}) {
    // Spawned without Clamp, because a kinematic gun could not be kicked. The heights of 6 and 4
    // keep the two guns apart.
    const Ref<GameObject> gun = SpawnItem("Shotgun", {0, 5 + facing}, facing < 0);
    Frames(2);
    Activate(gun);
    // Multiplying by the facing lets one limit serve both directions: a gun facing left that
    // recoils at +2 gives 2 * -1 = -2, which is below -1.
    EXPECT_LT(gun->GetComponent<Rigidbody>()->Velocity().x * facing, -1);
  }
}

TEST_F(Firearms, ABulletFliesOnWhenWhatItHitIsDestroyed) {
  const auto near = Hang("Brick", {3, 5}), far = Hang("Metal block", {6, 5});
  const Gun gun = Clamp("Sniper rifle", {0, 4.92f});
  Activate(gun->object);
  // The near target goes before any frame follows the shot, so the rest of the bullet's flight
  // cannot depend on that object still existing.
  Destroy(near->object);
  RunFor(0.3f);
  EXPECT_THAT(hits, testing::Contains(far->object));
}

TEST_F(Firearms, OnlyGrazingShotsRicochet) {
  // The steep case has to run first: a ricochet left over from the shallow shots could otherwise
  // be counted against it.
  for (const auto& [degrees, ricochets] : {std::pair{-90.f, false}, {-12.f, true}}) {
    const Gun gun = Clamp("Pistol", {0, 1});
    gun->object->SetRotation(degrees);
    Frames(2);
    for (int i = 0; i < 10; ++i) Activate(gun->object);
    RunFor(0.2f);
    // Of ten shots, a single ricochet is enough for the shallow angle, while the steep one must
    // not yield any.
    EXPECT_EQ(CountRoots("Ricochet") > 0, ricochets) << degrees;
    Destroy(gun->object);
  }
}

TEST_F(Firearms, TracersGoBackWhenTheGunIsDisintegratedAndShowWhenReused) {
  UserPreferenceManager::Current().TracerBullets = true;
  const Gun first = Clamp("Pistol", {0, 5}), second = Clamp("Pistol", {0, 7});
  Activate(first->object);
  Frames(2);
  ASSERT_EQ(Tracers(), 1);
  const auto line = FindObject("Tracer")->GetComponent<LineRenderer>();
  // Switched off by hand so that the last check proves that reuse turns the line on again;
  // otherwise it might simply have stayed on.
  line->enabled = false;
  first->Phys->Disintegrate();
  Frames();
  EXPECT_EQ(Tracers(), 0);
  Activate(second->object);
  // This holds only if the second gun is given the same pooled tracer that the first one returned.
  EXPECT_TRUE(line->IsActiveAndEnabled());
}

TEST_F(Firearms, EachGunFiresAtItsOwnPaceWhileHeld) {
  // Each case gives the item, the seconds it is held, and the fewest and most shots allowed. The
  // rotary gun appears twice: 0.35 seconds must bring no shot, yet a full second brings 14 to 22,
  // so it fires only after a delay.
  const std::tuple<const char*, float, int, int> cases[] = {{"Pistol", 1, 1, 1},
                                                            {"Assault rifle", 1, 9, 12},
                                                            {"Musket", 0.2f, 0, 0},
                                                            {"Rotary gun", 0.35f, 0, 0},
                                                            {"Rotary gun", 1, 14, 22}};
  for (const auto& [item, seconds, fewest, most] : cases) {
    const Gun gun = Clamp(item, {0, 5});
    const float cold = gun->Phys->Temperature;
    Hold(*gun->Phys, seconds);
    EXPECT_THAT(gun->ShotIndex(), testing::AllOf(testing::Ge(fewest), testing::Le(most))) << item;
    // Warming must go together with firing: where no shot is expected, the gun must not get warmer
    // either.
    EXPECT_EQ(gun->Phys->Temperature > cold, most > 0) << item;
    Destroy(gun->object);
  }
}

TEST_F(Firearms, AMountedGunStaysOnItsFeetAndFiresFiveShotsASecond) {
  // Not clamped, so that the recoil of its own fire could tip it over; the final rotation check
  // depends on that.
  const auto gun = Spawn("Mounted machine gun", {0, 0.5f});
  int shots = 0;
  gun->object->GetComponent<MachineGunBehaviour>()->BallisticsEmitter.OnTracerCreation.Add(nullptr,
                                                                                           [&] { ++shots; });
  RunFor(1);
  Hold(*gun, 3);
  // Five shots a second for 3 seconds make 15, and a difference of 2 is allowed for the first and
  // last shot.
  EXPECT_NEAR(shots, 15, 2);
  EXPECT_NEAR(gun->object->Rotation(), 0, 15);
}

TEST_F(Firearms, AttachmentsSnapOnWorkInACopyAndDropOffOnlyWhenUsedThemselves) {
  const Gun gun = Clamp("Assault rifle", {0, 5}, true);
  // Spawned right on the barrel point, the battery must still stay loose, and it must not keep the
  // explosive barrel from taking that point next.
  EXPECT_FALSE(Mount("Gun battery", gun, "Barrel point")->Connected);
  const auto scope = Mount("Scope", gun, "Scope point"),
             barrel = Mount("Explosive barrel", gun, "Barrel point");
  ASSERT_TRUE(scope->Connected && barrel->Connected);

  const Ref<GameObject> parts[] = {gun->object, scope->object, barrel->object};
  // The inner call turns the live objects into stored states, and the outer one builds new objects
  // from them. The copies come in the order of `parts`, which the indices below rely on.
  const auto copies = ObjectStateConverter::Convert(ObjectStateConverter::Convert(parts, {}), {0, 5});
  Frames(3);
  ASSERT_EQ(copies.size(), 3u);
  const Gun copy = copies[0]->GetComponent<FirearmBehaviour>();
  // The scope's effect has to arrive in the copy just as it is on the original, neither lost nor
  // entered twice.
  EXPECT_EQ(copy->InaccuracyMultipliers, gun->InaccuracyMultipliers);
  EXPECT_TRUE(copy->BallisticsEmitter.ExplosiveRound);
  EXPECT_EQ(copies[1]->Parent(), copies[0]);
  EXPECT_EQ(scope->object->Parent(), Ref(gun->object));

  // The gun is mirrored and shoots to the left, so the plank stands in front of the metal block.
  // One shot may cause one blast only, even with two bodies in its path.
  Hang("Plank", {-4, 5.08f});
  Hang("Metal block", {-7, 5});
  Frames(2);
  ActivateByUser(*gun->Phys);
  RunFor(0.3f);
  EXPECT_EQ(CountRoots("SmallExplosion"), 1);
  EXPECT_TRUE(scope->Connected);

  ActivateByUser(*scope->PhysicalBehaviour);
  RunFor(0.5f);
  EXPECT_TRUE(!scope->Connected && !scope->object->Parent() && gun->InaccuracyMultipliers.empty());
  // Destroying the barrel, without using it first, must also take the explosive round away from
  // the gun.
  Destroy(barrel->object);
  Frames();
  EXPECT_FALSE(gun->BallisticsEmitter.ExplosiveRound);
}

TEST_F(Firearms, ABatteryChargesTheGunAndWhatItsBulletsHitOnlyWhileItIsOn) {
  const Gun gun = Clamp("Assault rifle", {0, 5});
  const auto battery = Mount("Gun battery", gun, "Under point");
  ASSERT_TRUE(battery->Connected && gun->ApplyCharge);
  // The cast is unchecked and holds only because the part mounted here is the gun battery.
  const float step = static_cast<BatteryAttachmentBehaviour&>(*battery).BaseCharge;
  gun->Phys->SetCharge(0);
  // The wait stops as soon as the charge leaves zero, so what is on the gun then is a single step
  // of the battery.
  ASSERT_TRUE(RunUntil([&] { return gun->Phys->Charge() > 0; }, 0.1f));
  EXPECT_NEAR(gun->Phys->Charge(), step, step * 0.1f);
  RunFor(1);

  const auto shoot = [&] {
    // A new target is hung for each shot, so no charge from an earlier shot can be counted.
    const auto target = Hang("Metal block", {5, 5.08f});
    Frames(2);
    const float carried = gun->Phys->Charge();
    ActivateByUser(*gun->Phys);
    Frames(2);
    const float taken = target->Charge() / target->EnergyWireResistance;
    Destroy(target->object);
    return std::pair{carried, taken};
  };
  const auto [carried, taken] = shoot();
  EXPECT_GT(carried, 5 * step);
  EXPECT_GT(taken, carried / 2);

  ActivateByUser(*battery->PhysicalBehaviour);
  RunFor(0.5f);
  EXPECT_FALSE(gun->ApplyCharge);
  // The gun gets by hand the charge it carried for the first shot, so a target left at zero shows
  // that the bullets no longer pass charge on, not that the gun was empty.
  gun->Phys->SetCharge(carried);
  EXPECT_EQ(shoot().second, 0);
}

TEST_F(Firearms, ShrapnelHitsWhatStandsNearby) {
  const auto person = SpawnItem("Human", {1, 1.22f})->GetComponent<PersonBehaviour>();
  RunFor(1);
  GlobalShrapnelEmitter::Instance->EmitShrapnel({0, 1}, 40);
  RunFor(0.3f);
  EXPECT_LT(person->AverageHealth(), 0.99f);
}

TEST_F(Firearms, AnOldShellDropsBurstsOnWhatItHitsAndIsPassedOn) {
  const auto target = Hang("Metal block", {6, 3});
  const Ref<GameObject> meter = CreateObject("Meter");
  meter->AddComponent<DebugTargetDamageMeter>();
  // A shot on the block is passed on to the meter, which shows the damage as a notification, and
  // the handler below collects its text.
  target->object->AddComponent<ShotMessagePropagator>()->Targets = {meter};
  std::vector<std::string> shown;
  NotificationControllerBehaviour::Shown().Add(nullptr,
                                               [&](const std::string& text) { shown.push_back(text); });

  const Ref<GameObject> shell = CreateObject("Shell");
  shell->SetPosition({0, 3.2f});
  shell->AddComponent<MachineGunProjectileBehaviour>()->UnitsPerSecond = 30;
  // At 30 units a second the shell is about 3 units out after 0.1 seconds, halfway to the block,
  // so its drop is measured before the hit.
  RunFor(0.1f);
  EXPECT_LT(shell->Position().y, 3.2f);  // it curves downward from the start
  RunUntil([&] { return !shell; }, 1);
  EXPECT_FALSE(shell);
  EXPECT_THAT(shown, testing::Contains("35"));
  EXPECT_GT(target->rigidbody->Velocity().x, 0);

  // To a thousandth, ties to even, however large.
  const std::pair<float, std::string_view> cases[] = {
      {12345.678f, "12345.678"}, {0.0625f, "0.062"}, {0.1875f, "0.188"}, {2.0004f, "2"}};
  // 0.0625 lies exactly between 0.062 and 0.063 and goes to the even 2, while 0.1875 goes up to
  // 0.188 because 7 is odd. 2.0004 rounds to 2.000, which is shown without its zeros and point.
  for (const auto& [damage, text] : cases) {
    // Cleared for each case, because ElementsAre demands exactly one text.
    shown.clear();
    target->object->Send<msg::Shot>({.damage = damage});
    EXPECT_THAT(shown, testing::ElementsAre(text)) << damage;
  }
}

}  // namespace
}  // namespace game
