/*
 * Spawns lightning items into a simulated scene, steps it forward and checks charge, arc geometry
 * and lifetime. Results are read straight from the behaviours' own fields, so a test usually runs
 * a couple of frames after spawning before it switches anything on or measures. The shared fixture
 * holds coils still, which keeps the distances a test is built on. The last test uses a plain
 * engine fixture instead, because it needs a scene in which an arc finds nothing to strike.
 */
#include "core/messages.h"
#include "core/physical/body_test.h"
#include "engine/render/shapes/line_renderer.h"
#include "interaction/tools/user_activation.h"
#include "weapons/fields/immobility_field.h"
#include "weapons/lightning/energy_vessel_lightning.h"
#include "weapons/lightning/lightning_emitter.h"
#include "weapons/lightning/lightning_gun.h"
#include "weapons/lightning/tesla_coil.h"

namespace game {
namespace {

class LightningTest : public BodyTest {
 protected:
  // Kinematic, so that gravity and collisions leave it at `at` and the distances chosen in a test
  // still hold when the arcs fly.
  Ref<TeslaCoilBehaviour> Coil(Vec2 at) {
    const Ref<GameObject> coil = SpawnItem("Tesla coil", at);
    coil->GetComponent<Rigidbody>()->SetType(BodyType::Kinematic);
    return coil->GetComponent<TeslaCoilBehaviour>();
  }
};

TEST_F(LightningTest, ATeslaCoilArcsOnlyToConductorsWithinReachAndChargesThem) {
  const Ref<TeslaCoilBehaviour> coil = Coil({0, 1});
  // The struck block is 3 to the right of the coil, the far one 9. The wood is only 2.5 to the
  // left, nearer than the struck metal, so its zero charge cannot be put down to distance.
  const Body metal = Float("Block", {3, 1.5f}, "Metal"), far = Float("Block", {9, 1.5f}, "Metal");
  const Body wood = Float("Block", {-2.5f, 1.5f}, "Wood");
  Frames(2);
  for (const Ref<GameObject>& arc : coil->bolts) EXPECT_FALSE(arc->IsActive()) << "off, it throws nothing";

  Activate(coil->object);
  RunFor(1);
  EXPECT_GT(metal->Charge(), 1);
  EXPECT_EQ(far->Charge(), 0);
  EXPECT_EQ(wood->Charge(), 0);
  EXPECT_EQ(coil->physicalBehaviour->Charge(), 0) << "it draws on nothing of its own";
  for (const Ref<GameObject>& arc : coil->bolts) {
    const auto line = arc->GetComponent<LineRenderer>();
    // A wrong count stops the test here, before front() reads a line that might be empty.
    ASSERT_EQ(line->positions.size(), TeslaCoilLightningBoltBehaviour::kPointCount);
    EXPECT_LT(Distance(line->positions.front(), arc->Position()), 1);
  }

  // The second use switches the coil off. No frame runs before the check, so the use itself has to
  // hide the arcs.
  Activate(coil->object);
  for (const Ref<GameObject>& arc : coil->bolts) EXPECT_FALSE(arc->IsActive());
}

// The coils pair only while both are on and charged, and held by two charged fields each.
TEST_F(LightningTest, TwoCoilsPairOnlyWhileHeldByTwoChargedFields) {
  const Ref<TeslaCoilBehaviour> low = Coil({0, 1}), high = Coil({0, 7});
  std::vector<Ref<ImmobilityFieldBehaviour>> fields;
  for (const float x : {-8.f, 8.f}) {
    const auto field = SpawnItem("Immobility field", {x, 0.3f})->GetComponent<ImmobilityFieldBehaviour>();
    field->Activated = true;
    field->PhysicalBehaviour->ForceNoCharge = false;
    fields.push_back(field);
  }
  Frames(2);
  for (const auto& coil : {low, high}) {
    Activate(coil->object);
    // Both coils are told of both fields by message, so the test does not depend on when a field
    // would capture them.
    for (const auto& field : fields) coil->object->Send<msg::OnImmobilityCapture>(field);
  }
  // Sets every charge anew, lets three frames pass and tells whether either coil holds the effect.
  // Which of the two holds it is left open. The pairing itself carries over between calls, and the
  // second `charge(30, 30, 0)` relies on that to see an existing effect go.
  const auto charge = [&](float coils, float first, float second) {
    for (const auto& coil : {low, high}) coil->physicalBehaviour->SetCharge(coils);
    fields[0]->PhysicalBehaviour->SetCharge(first);
    fields[1]->PhysicalBehaviour->SetCharge(second);
    Frames(3);
    return low->instantiatedWhO || high->instantiatedWhO;
  };
  EXPECT_FALSE(charge(30, 30, 0)) << "one field is uncharged";
  EXPECT_FALSE(charge(10, 30, 30)) << "the coils are short of charge";
  EXPECT_TRUE(charge(30, 30, 30));
  EXPECT_FALSE(low->instantiatedWhO && high->instantiatedWhO) << "the pair shares one effect";
  EXPECT_FALSE(charge(30, 30, 0)) << "it goes when a field runs down";

  // Set while the pair is dissolved, so this tests the refusal to pair, not a break-up. The same
  // charges did pair above, which leaves `unfit` as the only difference.
  high->unfit = true;
  EXPECT_FALSE(charge(30, 30, 30)) << "a rebuilt coil never pairs";
}

TEST_F(LightningTest, AShatteredVesselLashesOutInArcsThatBlastAndAreGoneInSeconds) {
  const Ref<GameObject> real = SpawnItem("Energy vessel", {0, 6});
  Frames(2);
  real->Send<msg::Break>({0, -10});
  Frames(2);
  const Found<EnergyVesselLightningBehaviour> arcs = FindComponents<EnergyVesselLightningBehaviour>();
  ASSERT_EQ(arcs.size(), 4u);
  EXPECT_TRUE(RunUntil(
      [&] {
        // An arc may be destroyed while the others are still awaited, so its handle is tested
        // before the field is read.
        return std::any_of(arcs.begin(), arcs.end(), [](const auto& arc) { return arc && arc->hasExploded; });
      },
      2.5f));
  RunFor(3);
  EXPECT_TRUE(FindComponents<EnergyVesselLightningBehaviour>().empty());
}

// Its glass is no sturdier than a vase's: a fall of a few units bursts it, a gentle set-down does not.
TEST_F(LightningTest, AnEnergyVesselDroppedOnTheFloorBursts) {
  const Ref<GameObject> set = SpawnItem("Energy vessel", {-4, 0.6f});
  const Ref<GameObject> dropped = SpawnItem("Energy vessel", {4, 6});
  // A handle tests false once its object is destroyed. The vessel that was set down is checked
  // only after the other has burst, so it has had that long to rest on the floor.
  EXPECT_TRUE(RunUntil([&] { return !dropped; }, 3));
  EXPECT_TRUE(set);
}

TEST_F(LightningTest, ThePathReportsTheBodyItStartsInAndAlwaysFillsItsPoints) {
  const Body block = Float("Block", {0, 5});
  Frames(2);
  SimpleLightningEmitterBehaviour& emitter = *SimpleLightningEmitterBehaviour::Instance;
  Ref<PhysicalBehaviour> reached;
  const auto onHit = [&](Ref<PhysicalBehaviour> body, Vec2) { reached = body; };
  const Color yellow{1, 0.92f, 0.02f, 1};
  // The path starts inside the block and so ends where it begins: the callback receives the block,
  // and each point equals {0, 5}.
  emitter.Emit({0, 5}, {1, 0}, 1, 0.04f, onHit, yellow, Layer::Objects, 3, 40, 0.07f, 0.03f);
  EXPECT_EQ(reached, block);
  for (const Vec2 point : SimpleLightningEmitterBehaviour::Vertices()) EXPECT_EQ(point, Vec2(0, 5));

  // Ten steps of 0.07 straight right, spread over the 64 points; nothing is in reach.
  reached = nullptr;
  emitter.Emit({-20, 5}, {1, 0}, 0.5f, 0.04f, onHit, yellow, Layer::Objects, 3, 10, 0.07f, 0);
  EXPECT_FALSE(reached);
  // Vertices() is static and now holds the second path; the first had to be checked before this
  // Emit.
  const auto& points = SimpleLightningEmitterBehaviour::Vertices();
  // -20 + 10 * 0.07 = -19.3. The small tolerance in the loop below lets neighbouring points
  // coincide despite rounding.
  EXPECT_NEAR(points.back().x, -19.3f, 0.001f);
  for (size_t i = 1; i < points.size(); ++i) EXPECT_GE(points[i].x, points[i - 1].x - 0.0001f) << i;
}

TEST_F(LightningTest, TheLightningGunStrikesWhatLiesRoundTheEndOfItsReachButNeverItself) {
  const Ref<GameObject> gun = SpawnItem("Lightning gun", {0, 2});
  gun->GetComponent<Rigidbody>()->SetType(BodyType::Kinematic);
  const auto behaviour = gun->GetComponent<LightningGunBehaviour>();
  // Both blocks are centred half a unit past Range, and the second also 1.2 higher, so the layer
  // set below is not the only thing that differs between them.
  const Body metal = Float("Block", {behaviour->Range + 0.5f, 2}, "Metal");
  const Body debris = Float("Block", {behaviour->Range + 0.5f, 3.2f}, "Metal");
  debris->object->SetLayer(Layer::Debris);
  Frames(2);
  const Body own = gun->GetComponent<PhysicalBehaviour>();
  // The comma expression discards the result of the use and returns false, so this runs for the
  // full second and uses the gun again at each check.
  RunUntil([&] { return ActivateContinuouslyByUser(*own), false; }, 1);
  EXPECT_GT(behaviour->heldTime, 0.5f);
  EXPECT_GT(metal->Charge(), behaviour->ChargeOnHit);
  EXPECT_EQ(debris->Charge(), 0) << "only trees on the priority layer are struck";
  EXPECT_EQ(own->Charge(), 0);

  RunFor(0.5f);
  const float charge = metal->Charge();
  RunFor(0.5f);
  // Charge may drain away after release but must not grow, hence "at most" and not "equal".
  EXPECT_LE(metal->Charge(), charge) << "let go, it stops";
  RunUntil([&] { return ActivateContinuouslyByUser(*own), false; }, 0.1f);
  // The first burst passed 0.5, so a held time that carried over would break this bound.
  EXPECT_LT(behaviour->heldTime, 0.2f) << "each burst starts afresh";
}

using EnergyVesselArcTest = EngineTest;

// With nothing at all to strike, an arc shows no points and is re-armed at once; it never blasts.
TEST_F(EnergyVesselArcTest, AnArcThatHitsNothingHasNoPointsAndNeverBlasts) {
  const Ref<GameObject> made = Instantiate(Load<Prefab>("Arcs/EnergyVessel"), Vec2(0, 0));
  const auto arc = made->GetComponent<EnergyVesselLightningBehaviour>();
  int shown = 0;
  // The arc can be destroyed during a frame, so `made` is tested again after Frames() before `arc`
  // is read.
  for (int frame = 0; frame < 150 && made; ++frame) {
    Frames();
    if (!made || !arc->lineRenderer->enabled) continue;
    ++shown;
    EXPECT_TRUE(arc->lineRenderer->positions.empty());
    EXPECT_FALSE(arc->hasExploded);
  }
  // Without this count the test would also pass if the line were never enabled and nothing in the
  // loop were checked.
  EXPECT_GT(shown, 0);
}

}  // namespace
}  // namespace game
