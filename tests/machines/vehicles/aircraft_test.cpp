/*
 * Checks the lift and drag of wings, the motor that turns a propeller, parachutes, and a small
 * plane from take-off to crash. Where a number matters, a test calls a single physics step by hand
 * and compares force or velocity; where only the outcome matters, it lets the game run and sets
 * loose bounds. The last suite throws the same plane at the floor or at a wall and checks whether
 * its fuel tank bursts.
 */
#include <algorithm>

#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "interaction/context_menu/context_menu_options.h"
#include "machines/aircraft/airfoil.h"
#include "machines/aircraft/parachute.h"
#include "machines/aircraft/plane.h"
#include "machines/aircraft/propeller.h"
#include "state/object_state_converter.h"
#include "support/engine_test.h"

namespace game {
namespace {

class AircraftTest : public SandboxTest {
 protected:
  template <class Part>
  Ref<Part> Spawn(std::string_view item, Vec2 position) {
    const Ref<GameObject> root = SpawnItem(item, position);
    Frames();
    return root->GetComponent<Part>();
  }
  /// The force that one physics step of `part` puts on `body`, with the body moving at `velocity`.
  template <class Part>
  static Vec2 ForceOf(Part& part, Rigidbody& body, Vec2 velocity) {
    // Calls the step directly, so the world does not move and the velocity stays as given. Taking
    // the difference leaves out forces that were already waiting on the body, which is why one
    // body can be measured several times in a row.
    body.SetVelocity(velocity);
    const Vec2 before = body.PendingForce();
    part.OnPhysicsStep();
    return body.PendingForce() - before;
  }
  /// The wing shapes that the context menu offers now.
  static std::vector<std::string> Offers(const Component& part) {
    std::vector<std::string> offered;
    for (const ContextMenuButton& button : PhysicalBehaviour::Of(part.object)->ContextMenuOptions->Buttons)
      if (button.Identity.starts_with("setWingTo") && (!button.Condition || button.Condition()))
        offered.push_back(button.Identity);
    return offered;
  }
};

TEST_F(AircraftTest, AWingPanelLiftsAlongItsChordAndBrakesAcrossIt) {
  const auto wing = Spawn<AirfoilBehaviour>("Wing panel", {0, 5});
  Rigidbody& body = *wing->PhysicalBehaviour->rigidbody;
  EXPECT_EQ(wing->CurrentWingTypeName, "Airfoil");
  EXPECT_EQ(ForceOf(*wing, body, {}), Vec2{});
  // Moving along the chord gives a force straight up that grows in step with speed: at 10 units a
  // second it is ten times the lift multiplier. Falling at 10 gives ten times the drag multiplier,
  // also upward, against the motion.
  const Vec2 lift = ForceOf(*wing, body, {10, 0});
  EXPECT_NEAR(lift.x, 0, 1e-4f);
  EXPECT_NEAR(lift.y, 10 * wing->CurrentWingType.LiftMultiplier, 1e-3f);
  const Vec2 drag = ForceOf(*wing, body, {0, -10});
  EXPECT_NEAR(drag.y, 10 * wing->CurrentWingType.DragMultiplier, 1e-3f);

  // Flattened, it only brakes, and the menu offers the shape that it no longer has.
  EXPECT_EQ(Offers(*wing), std::vector<std::string>{"setWingToFlat plate"});
  wing->SetWingType(wing->GetWingType("Flat plate"));
  // The sprite has to change with the shape, and the flat plate is the second entry of the list.
  EXPECT_EQ(wing->SpriteRenderer->sprite, wing->WingTypes[1].Sprite);
  EXPECT_EQ(Offers(*wing), std::vector<std::string>{"setWingToAirfoil"});
  EXPECT_EQ(ForceOf(*wing, body, {10, 0}), Vec2{});
  EXPECT_GT(ForceOf(*wing, body, {0, -10}).y, 10);

  // The shape is what a copy keeps; a name that fits no shape leaves the shape it has.
  const std::vector<Ref<GameObject>> saved{wing->object};
  // The inner call turns the object into saved states and the outer one builds a new object from
  // them, 2 units higher.
  const auto copy = ObjectStateConverter::Convert(ObjectStateConverter::Convert(saved, {}), {0, 2})
                        .at(0)
                        ->GetComponent<AirfoilBehaviour>();
  Frames();
  EXPECT_EQ(copy->CurrentWingType.Name, "Flat plate");
  copy->SetWingType(copy->GetWingType("Biplane"));
  EXPECT_EQ(copy->CurrentWingType.Name, "Flat plate");
}

TEST_F(AircraftTest, APropellerTurnsTheShortWayToItsTargetAngle) {
  const Ref<GameObject> blade = SpawnItem("Plank", {0, 5});
  const auto hinge = blade->AddComponent<HingeJoint>();
  hinge->SetUseMotor(true);
  hinge->SetMaxMotorTorque(30);
  const auto propeller = blade->AddComponent<PropellerBehaviour>();
  // The hinge is handed over by hand, while the propeller finds the rigidbody on its own object by
  // itself.
  propeller->hinge = hinge;
  EXPECT_EQ(propeller->rigidbody, blade->GetComponent<Rigidbody>());
  // Speed is rotation minus target, wrapped into half a turn, times 15. From 170 to -170 the plain
  // difference is 340, which wraps to -20 and gives -300 instead of 5100. At exactly 180 degrees
  // both ways are equally long, and the negative one is taken.
  const std::tuple<float, float, float> cases[] = {
      // rotation, target, motor speed at 15 per degree
      {10, 0, 150}, {0, 90, -1350}, {170, -170, -300}, {-170, 170, 300}, {0, 180, -2700},
  };
  for (const auto& [rotation, target, speed] : cases) {
    blade->SetRotation(rotation);
    propeller->SetMotorAngle(target, 15);
    EXPECT_NEAR(hinge->MotorSpeed(), speed, 0.05f) << rotation << " to " << target;
  }
  // Steering changes the motor's speed and leaves its torque limit alone.
  EXPECT_EQ(hinge->MaxMotorTorque(), 30);
}

TEST_F(AircraftTest, AParachuteCancelsItsWeightDampsByChargeAndRightsItself) {
  const auto chute = Spawn<Parachute>("Parachute", {0, 8});
  Rigidbody& body = *chute->object->GetComponent<Rigidbody>();
  const Ref<PhysicalBehaviour> phys = PhysicalBehaviour::Of(chute->object);
  // One step keeps 0.9 of the speed without charge and 0.81, which is 0.9 squared, at a charge of
  // 2. So 10 becomes 9 or 8.1.
  for (const auto& [charge, kept] : {std::pair{0.0f, 0.9f}, {2.0f, 0.81f}}) {
    phys->SetCharge(charge);
    body.SetVelocity({10, 0});
    chute->OnPhysicsStep();
    EXPECT_NEAR(body.Velocity().x, 10 * kept, 1e-3f) << charge;
  }
  phys->SetCharge(0);
  chute->object->SetRotation(60);
  RunFor(3);
  EXPECT_NEAR(chute->object->Rotation(), 0, 5);
  // Staying within half a unit of its height for 3 s shows that the canopy's own weight is
  // cancelled; otherwise it would have dropped.
  EXPECT_NEAR(chute->object->Position().y, 8, 0.5f);
}

TEST_F(AircraftTest, ACrateRopedToAParachuteFallsSlowly) {
  const Ref<GameObject> chute = SpawnItem("Parachute", {0, 30});
  const Ref<GameObject> crate = SpawnItem("Crate", {0, 27.5f});
  const auto rope = chute->AddComponent<DistanceJoint>();
  rope->SetConnectedBody(crate->GetComponent<Rigidbody>());
  rope->SetAnchor({0, -0.771f});
  // The rope only limits how far apart the two may get; it can go slack and does not push the
  // crate away.
  rope->SetMaxDistanceOnly(true);
  RunFor(3);
  const float speed = -crate->GetComponent<Rigidbody>()->Velocity().y;
  // The lower bound shows that the crate does fall, the upper one that the canopy holds it back.
  EXPECT_GT(speed, 0.5f);
  EXPECT_LT(speed, 4);
}

TEST_F(AircraftTest, APackOpensItsParachuteAndLetsItOutAUnitFurtherEachTime) {
  const auto pack = Spawn<ParachuteBackpack>("Parachute pack", {0, 40});
  // Only the throw of the canopy is heard, not the lines let out.
  const auto heard = [] {
    // Taking the started clips also empties the list, so each call counts only what began since
    // the one before.
    return std::ranges::count_if(audio::TakeStarted(), [](const audio::StartedClip& one) {
      return one.clip->name.starts_with("ParachuteOpen");
    });
  };
  EXPECT_FALSE(pack->parachute->IsActive());
  const Vec2 folded = pack->parachute->LocalPosition();
  Activate(pack->object);
  EXPECT_TRUE(pack->parachute->IsActive());
  EXPECT_FLOAT_EQ(pack->parachute->LocalPosition().y, folded.y - 1);
  Frames();
  EXPECT_EQ(heard(), 1);
  const Vec2 open = pack->parachute->LocalPosition();
  Activate(pack->object);
  EXPECT_FLOAT_EQ(pack->parachute->LocalPosition().y, open.y - 1);
  Frames();
  EXPECT_EQ(heard(), 0);
  RunFor(3);
  EXPECT_LT(-pack->object->GetComponent<Rigidbody>()->Velocity().y, 4);
}

TEST_F(AircraftTest, ASimplePlaneTakesOffAndItsWingRupturesOnlyOnce) {
  // Starts far to the left to leave a long run for the take-off.
  const auto plane = Spawn<PlaneBehaviour>("Simple plane", {-100, 1.3f});
  ASSERT_TRUE(plane->Engine);
  EXPECT_FALSE(plane->Engine->IsActive()) << "the propeller stands still";
  Activate(plane->object);
  EXPECT_TRUE(plane->Engine->IsActive());
  EXPECT_TRUE(plane->Engine->GetComponent<AudioSource>()->IsPlaying()) << "the engine is heard";
  EXPECT_TRUE(RunUntil([&] { return plane->object->Position().y > 4; }, 12));
  const auto wing = plane->object->GetComponentInChildren<WingBehaviour>();
  EXPECT_FALSE(wing->ruptured) << "taking off is no crash";
  wing->FuelTankRupture();
  EXPECT_TRUE(wing->ruptured && wing->fireParticle->IsPlaying());
  EXPECT_FALSE(plane->enabled);
  EXPECT_FALSE(plane->Engine->IsActive()) << "the engine dies with the burst tank";
  // The fire is put out by hand so that a second rupture, if it did anything, would show by
  // lighting it again.
  wing->fireParticle->Stop();
  wing->FuelTankRupture();
  EXPECT_FALSE(wing->fireParticle->IsPlaying());
}

struct Touchdown {
  const char* what;
  Vec2 velocity;
  float rotation;  // degrees, nose up
  float height;
  bool wall;  // a wall of frozen beams stands in its way
  bool bursts;
};

class SimplePlaneTouchdown : public AircraftTest, public testing::WithParamInterface<Touchdown> {};
// The cases come in pairs around the limit: coming down at 5 holds while a nose-down dive at 10
// bursts, and a wall met at 4 holds while the same wall at 16 bursts.
INSTANTIATE_TEST_SUITE_P(LandingsAndCrashes, SimplePlaneTouchdown,
                         testing::Values(Touchdown{"a gentle landing", {12, -1}, 0, 3, false, false},
                                         Touchdown{"a firm landing", {14, -3}, 0, 3, false, false},
                                         Touchdown{"a heavy landing", {12, -5}, 5, 3, false, false},
                                         Touchdown{"a steep dive", {10, -10}, -40, 5, false, true},
                                         Touchdown{"into a wall at a crawl", {4, 0}, 0, 1.3f, true, false},
                                         Touchdown{
                                             "into a wall at flying speed", {16, 0}, 0, 2.2f, true, true}),
                         [](const auto& info) {
                           // Test names may not contain spaces, so "a steep dive" becomes
                           // "asteepdive".
                           std::string name = info.param.what;
                           std::erase(name, ' ');
                           return name;
                         });

TEST_P(SimplePlaneTouchdown, BurstsOnlyInAHardCrash) {
  const Touchdown& given = GetParam();
  if (given.wall) {
    // Two beams turned upright, 3 units apart in height, make one wall; as static bodies they do
    // not give way when the plane hits them.
    for (const float y : {1.5f, 4.5f}) {
      const Ref<GameObject> beam = SpawnItem("Steel beam", {7, y});
      beam->SetRotation(90);
      beam->GetComponent<Rigidbody>()->SetType(BodyType::Static);
    }
  }
  const Ref<GameObject> plane = SpawnItem("Simple plane", {0, given.height});
  plane->SetRotation(given.rotation);
  Frames();
  // Each body gets the speed, the wheels included. With only the root moving, the joints would be
  // jerked before the plane touched anything.
  for (const Ref<Rigidbody>& body : plane->GetComponentsInChildren<Rigidbody>())
    body->SetVelocity(given.velocity);
  const auto wing = plane->GetComponentInChildren<WingBehaviour>();
  RunFor(3);
  EXPECT_EQ(wing->ruptured, given.bursts) << given.what;
  // After a burst the wheels may go either way, so they are checked only when the plane should
  // hold.
  if (!given.bursts) {
    EXPECT_EQ(plane->GetComponentsInChildren<HingeJoint>().size(), 2u)
        << "both wheels hold after " << given.what;
  }
}

}  // namespace
}  // namespace game
