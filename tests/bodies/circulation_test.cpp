/*
 * Puts a spawned human through seconds of simulated time and reads blood volume, flow and pulse
 * from its limbs; two tests also fill a flask. The fixture spawns the person and lets three frames
 * pass before a test body starts. A test then changes something, such as stopping the pump or
 * cutting the limb that has it, lets time run, and compares the result with an earlier reading or
 * a fixed rate.
 */
#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/g_force_measure.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/liquids/kinds/bloods.h"
#include "bodies/liquids/kinds/fuels.h"
#include "bodies/person/person_behaviour.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "support/engine_test.h"
#include "weapons/explosions/explosive_behaviour.h"
#include "world/environment/decals/decal_controller.h"

namespace game {
namespace {

class Circulation : public SandboxTest {
 protected:
  Circulation() { Frames(3); }

  // A healthy body averages about one unit of blood per limb, so this sum can be compared with the
  // number of limbs.
  float AllBlood() const {
    float total = 0;
    for (Ref<LimbBehaviour> limb : person.Limbs) total += limb->CirculationBehaviour->GetAmountOfBlood();
    return total;
  }

  // Members are initialised in order of declaration and before the constructor body: the person
  // must come first for the other two to bind to its limbs, and it is already there when Frames(3)
  // runs.
  PersonBehaviour& person = *SpawnItem("Human", {0, 1.1f})->GetComponent<PersonBehaviour>();
  CirculationBehaviour& heart = *person.Limbs[1]->CirculationBehaviour;
  CirculationBehaviour& head = *person.Limbs[0]->CirculationBehaviour;
};

TEST_F(Circulation, AHealthyBodyKeepsItsBloodAndItsPulse) {
  RunFor(5);
  EXPECT_NEAR(AllBlood(), person.Limbs.size(), 0.01f);
  EXPECT_GT(head.BloodFlow, 0.9f);
  EXPECT_NEAR(heart.GetHeartRate(), 75, 10);
}

TEST_F(Circulation, FlowFadesWithoutAHeartbeat) {
  heart.IsPump = false;
  RunFor(4);
  EXPECT_NEAR(head.BloodFlow, 0.8f, 0.06f);
  EXPECT_EQ(heart.GetHeartRate(), 0);
}

TEST_F(Circulation, CutsBleedAndStainUntilHealed) {
  for (int i = 0; i < 9; ++i) heart.Cut(heart.object->Position(), kRight);
  // The ninth cut adds no ninth particle effect.
  EXPECT_EQ(heart.BleedingParticles.size(), 8u);
  const float before = AllBlood();
  RunFor(2);
  // The expected loss is 2.25 * 0.0075 * 2 = 0.03375, so anything from 0.02875 to 0.03875 passes.
  EXPECT_NEAR(before - AllBlood(), 2.25f * 0.0075f * 2, 0.005f);
  EXPECT_TRUE(FindObject("Floor")->GetComponent<DecalControllerBehaviour>());
  heart.HealBleeding();
  // Measured again after healing, so that the blood already lost does not count.
  const float after = AllBlood();
  RunFor(1);
  EXPECT_NEAR(AllBlood(), after, 0.001f);
}

// The limb manager steps a limb's circulation and sensor along with the limb: they go on without it.
TEST_F(Circulation, GoesOnWhileItsLimbIsSwitchedOff) {
  LimbBehaviour& arm = *person.Limbs.back();
  CirculationBehaviour& blood = *arm.CirculationBehaviour;
  const GForceMeasureBehaviour& sensor = *arm.object->GetComponent<GForceMeasureBehaviour>();
  arm.enabled = false;
  blood.BleedingRate = 3;
  const float before = blood.TotalLiquidAmount();
  RunFor(0.5f);
  EXPECT_LT(blood.TotalLiquidAmount(), before - 0.001f);
  arm.object->GetComponent<Rigidbody>()->SetVelocity({0, 5});
  Frames(2);
  EXPECT_GT(Length(sensor.Velocity()), 1);
}

TEST_F(Circulation, AnInjectionSpreadsAndActs) {
  head.AddLiquid(Liquid::GetLiquid(Oil::ID), 0.5f);
  RunFor(0.5f);
  EXPECT_FALSE(heart.IsPump);
}

TEST_F(Circulation, TheGamesOwnKindsMixInAFlaskButNotAllInALimb) {
  EXPECT_EQ(Liquid::GetAll().size(), 41u);
  EXPECT_FALSE(Liquid::HasID(Gasoline::ID));
  BloodContainer& flask = *CreateObject("Flask")->AddComponent<BloodContainer>();
  // Both holders get the same two liquids, which leaves the kind of holder as the difference under
  // test.
  for (BloodContainer* holder : std::initializer_list<BloodContainer*>{&flask, &heart})
    for (const char* source : {"ACID", "MENDING SERUM"}) holder->AddLiquid(Liquid::GetLiquid(source), 2);
  RunFor(2.5f);
  const Liquid* product = Liquid::GetLiquid("OSTEOMORPHOSIS AGENT");
  EXPECT_NEAR(flask.GetAmount(product), 0.2f, 1e-5f);
  EXPECT_EQ(heart.GetAmount(product), 0);
}

TEST_F(Circulation, NitroThatReturnsInTheFrameItLeftIsStillExplosive) {
  const Liquid* nitro = Liquid::GetLiquid(Nitroglycerine::ID);
  BloodContainer& flask = *CreateObject("Flask")->AddComponent<BloodContainer>();
  flask.AddLiquid(nitro, 0.5f);
  // No frame runs between clearing and refilling. The count of exactly one below rules out both a
  // lost explosive and a doubled one.
  flask.ClearLiquid();
  flask.AddLiquid(nitro, 0.5f);
  Frames();
  EXPECT_EQ(flask.object->GetComponents<ExplosiveBehaviour>().size(), 1u);
}

}  // namespace
}  // namespace game
