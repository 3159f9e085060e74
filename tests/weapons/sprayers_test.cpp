/*
 * Fires each spraying tool from a fixed spot in the air and checks what it does to a plank or to a
 * person's limbs. Clamp makes a tool kinematic, so neither gravity nor recoil shifts its aim. The
 * flamethrower and the extinguisher are then kept in use through Hold, while the freeze and health
 * guns get one activation and one frame. Positions are worked out from the muzzle or the limb, so
 * the distances between tool and target are the ones written in the tests.
 */
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "engine/physics/rigidbody.h"
#include "interaction/tools/user_activation.h"
#include "weapons/blast_test.h"
#include "weapons/sprayers/effect_guns.h"
#include "weapons/sprayers/flamethrower.h"

namespace game {
namespace {

class Sprayers : public BlastTest {
 protected:
  /// Held still in the air.
  Ref<PhysicalBehaviour> Clamp(std::string_view item, Vec2 position) {
    const Ref<PhysicalBehaviour> body = Spawn(item, position);
    body->rigidbody->SetType(BodyType::Kinematic);
    Frames(2);
    return body;
  }
  /// Keeps `body` used continuously for that long, or until `done`.
  template <class Done>
  void Hold(PhysicalBehaviour& body, float seconds, Done done) {
    // The plain use is sent once, and the continuous one again before each check of `done`. A
    // `done` that returns false therefore keeps the tool in use for the full time.
    ActivateByUser(body);
    RunUntil([&] { return ActivateContinuouslyByUser(body), done(); }, seconds);
  }
  Ref<PhysicalBehaviour> Plank(Vec2 at) {
    const Ref<PhysicalBehaviour> plank = Hang("Plank", at);
    plank->rigidbody->SetType(BodyType::Kinematic);
    return plank;
  }
  PersonBehaviour& Person(Vec2 at) {
    const auto person = SpawnItem("Human", at)->GetComponent<PersonBehaviour>();
    RunFor(1);
    return *person;
  }
};

TEST_F(Sprayers, TheFlamethrowerLightsWoodInRangeButNotWhileWet) {
  const Ref<PhysicalBehaviour> gun = Clamp("Flamethrower", {0, 8});
  const Vec2 muzzle = gun->object->TransformPoint({0.6f, 0.057f});
  const Ref<PhysicalBehaviour> near = Plank(muzzle + Vec2(4, 0));
  // At 4 and 8 units, the two planks bracket the flame's reach.
  const Ref<PhysicalBehaviour> far = Plank(muzzle + Vec2(8, 0));
  const auto wet = [&] { gun->Wetness = 1; };
  // The wetness is written again at each check, so the gun cannot dry during this second.
  Hold(*gun, 1, [&] { return wet(), false; });
  EXPECT_FALSE(near->OnFire()) << "a wet flamethrower sprays nothing";

  // Wetness is not reset here, so the five seconds also have to cover the time until the gun
  // sprays again.
  Hold(*gun, 5, [&] { return near->OnFire(); });
  EXPECT_TRUE(near->OnFire());
  EXPECT_FALSE(far->OnFire());
  EXPECT_FALSE(gun->OnFire()) << "it never lights itself";
}

TEST_F(Sprayers, TheExtinguisherPutsOutTheFireInItsFan) {
  const Ref<PhysicalBehaviour> extinguisher = Clamp("Fire extinguisher", {0, 8});
  const Ref<PhysicalBehaviour> plank =
      Plank(extinguisher->object->TransformPoint({0.27f, 0.343f}) + Vec2(2.5f, 0));
  // Lit at its burning point, as by a fire, so that it burns on rather than dying down by chance as a cold
  // flame may.
  plank->Temperature = plank->Properties->BurningTemperatureThreshold;
  plank->Ignite(true);
  Frames(2);
  ASSERT_TRUE(plank->OnFire());
  Hold(*extinguisher, 2, [&] { return !plank->OnFire(); });
  EXPECT_FALSE(plank->OnFire());
  EXPECT_EQ(plank->BurnIntensity, 0);
}

TEST_F(Sprayers, TheFreezeGunFreezesALimbAndTheHealthGunRestoresIt) {
  PersonBehaviour& person = Person({0, 1.22f});
  LimbBehaviour& belly = *person.Limbs[2];
  // Behind a wall too: the guns act on the circle ahead, whatever is in between.
  const Vec2 muzzle = belly.object->Position() + Vec2(-1, 0);
  const auto wall = Hang("Steel beam", muzzle + Vec2(0.4f, 0));
  wall->object->SetRotation(90);
  wall->rigidbody->SetType(BodyType::Kinematic);

  // The gun sits 0.4 to the left of the muzzle point and 0.057 below it, which leaves one unit
  // from the muzzle to the belly, with the beam standing 0.4 into that gap.
  const Ref<PhysicalBehaviour> freeze = Clamp("Freeze gun", muzzle - Vec2(0.4f, 0.057f));
  Activate(freeze->object);
  Frames(1);
  EXPECT_TRUE(belly.Frozen);
  EXPECT_EQ(belly.Color(), freeze->object->GetComponent<FreezeGunBehaviour>()->SkinColour);
  // Removed before the health gun takes the same place.
  Destroy(freeze->object);

  belly.Health = 10;
  person.ShockLevel = 0.5f;
  const Ref<PhysicalBehaviour> heal = Clamp("Health gun", muzzle - Vec2(0.4f, 0.057f));
  heal->object->GetComponent<HealthGunBehaviour>()->range = 0.3f;
  Activate(heal->object);
  Frames(1);
  EXPECT_FALSE(belly.Frozen);
  EXPECT_EQ(belly.Health, belly.InitialHealth);
  EXPECT_GT(person.ShockLevel, 0.4f) << "only a shot at the head calms the person";
}

TEST_F(Sprayers, AHealthShotAtTheHeadWakesThePerson) {
  PersonBehaviour& person = Person({0, 1.22f});
  LimbBehaviour& head = *person.Limbs[0];
  ASSERT_EQ(head.RoughClassification, LimbBehaviour::BodyPart::Head);
  person.Consciousness = 0.2f;
  person.PainLevel = 3;
  // The same gap as for the belly: 0.4 from gun to muzzle and one unit from there to the head.
  const Ref<PhysicalBehaviour> heal = Clamp("Health gun", head.object->Position() + Vec2(-1.4f, -0.057f));
  heal->object->GetComponent<HealthGunBehaviour>()->range = 0.3f;
  Activate(heal->object);
  Frames(1);
  EXPECT_GE(person.Consciousness, 0.7f);
  EXPECT_EQ(person.PainLevel, 0);
  EXPECT_GT(person.AdrenalineLevel, 0.9f);
}

}  // namespace
}  // namespace game
