/*
 * Examines the hunter drone's lift, its lean, its pursuit of people and its death. Step runs a
 * single physics step of the drone by hand and reads what it asks of its propellers, while RunFor
 * shows the flight that results. The drone is already on when Spawn returns, so tests that need
 * exact figures set its position and speed again just before the step.
 */
#include "machines/vehicles/hunter_drone.h"

#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "core/messages.h"
#include "core/physical/body_test.h"
#include "engine/physics/joint.h"
#include "engine/render/sprite_renderer.h"
#include "machines/aircraft/propeller.h"
#include "weapons/ballistics/shot.h"

namespace game {
namespace {

class HunterDroneTest : public BodyTest {
 protected:
  /// Switched on, and held still where it is, so that single steps can be read.
  Ref<DroneBehaviour> Spawn(Vec2 position) {
    const Ref<DroneBehaviour> drone = SpawnItem("Hunter drone", position)->GetComponent<DroneBehaviour>();
    Frames();
    Activate(drone->object);
    return drone;
  }

  /// One step of its own, and what it asked of its propellers.
  static std::vector<std::pair<float, float>> Step(DroneBehaviour& drone) {
    // Called directly so that each propeller's upward force is still pending when read, paired
    // with the motor speed of its hinge. The pairs follow the order of drone.propellers.
    drone.OnPhysicsStep();
    std::vector<std::pair<float, float>> asked;
    for (Ref<PropellerBehaviour> propeller : drone.propellers)
      asked.emplace_back(propeller->rigidbody->PendingForce().y, propeller->hinge->MotorSpeed());
    return asked;
  }

  Ref<PersonBehaviour> Person(Vec2 position) {
    const auto person = SpawnItem("Human", position)->GetComponent<PersonBehaviour>();
    Frames();
    return person;
  }
};

TEST_F(HunterDroneTest, ItLiftsHarderTheNearerTheGroundAndFindsNoneFarBelow) {
  const Ref<DroneBehaviour> drone = Spawn({0, 1});
  // Put back to a height of exactly 1, because the lift depends on the distance to the ground.
  drone->object->SetPosition({0, 1});
  drone->rigidbody->SetVelocity({});
  for (const auto& [lift, motor] : Step(*drone)) {
    EXPECT_NEAR(lift, 0.8f * 2, 0.01f);
    EXPECT_NEAR(motor, 0, 0.5f);
  }
  drone->object->SetPosition({0, 5});
  drone->rigidbody->SetVelocity({1, 0});
  Frames();
  // The frame above lets the new position take effect but may change the speed, so the drift is
  // set again. With no ground found, even a drifting drone asks for neither lift nor lean.
  drone->rigidbody->SetVelocity({1, 0});
  for (const auto& [lift, motor] : Step(*drone)) {
    EXPECT_FLOAT_EQ(lift, 0);
    EXPECT_NEAR(motor, 0, 2) << "no lean";
  }
}

TEST_F(HunterDroneTest, SwitchedOnItSettlesAboveTheGroundAndLeansAgainstItsDrift) {
  const Ref<DroneBehaviour> drone = Spawn({0, 2});
  RunFor(3);
  EXPECT_NEAR(drone->object->Position().y, 1.2f, 0.15f);
  EXPECT_LT(Length(drone->rigidbody->Velocity()), 0.05f);

  drone->rigidbody->SetVelocity({2, 0});
  const auto asked = Step(*drone);
  // It drifts to the right, so a strongly negative motor speed is the lean that brakes it.
  for (const auto& [lift, motor] : asked) EXPECT_LT(motor, -100) << "leans left";
  RunFor(3);
  EXPECT_LT(std::abs(drone->rigidbody->Velocity().x), 0.1f);
}

TEST_F(HunterDroneTest, ItTurnsOnALivingPersonLevelWithItButNotOnADeadOne) {
  const auto person = Person({6, 1.22f});
  const Ref<DroneBehaviour> drone = Spawn({0, 1.6f});
  // It drifts while the person is in view. The motor speed must still be the 15 * 15 = 225 of the
  // pursuit.
  drone->rigidbody->SetVelocity({-1, 0});
  for (const auto& [lift, motor] : Step(*drone))
    EXPECT_NEAR(motor, 15 * 15, 5) << "turns right, drift or not";
  EXPECT_TRUE(drone->SearchAndDestroy());
  RunFor(2);
  EXPECT_GT(drone->object->Position().x, 3);

  person->Head->Health = 0;
  // The person needs a frame to register the head's lost health; the assertion below makes sure of
  // that before the drone is asked again.
  Frames();
  ASSERT_FALSE(person->IsAlive());
  EXPECT_FALSE(drone->SearchAndDestroy());
}

TEST_F(HunterDroneTest, ShotsWearItDownAndDeadItFallsAndStaysCharged) {
  const Ref<DroneBehaviour> drone = Spawn({0, 2});
  RunFor(1);
  // Five shots of 5 damage each, sent straight to the drone's object so that aim plays no part.
  for (int i = 0; i < 5; ++i)
    drone->object->Send<msg::Shot>({.normal = {-1, 0}, .point = drone->object->Position(), .damage = 5});
  EXPECT_FALSE(drone->IsAlive());
  RunFor(2);
  EXPECT_LT(drone->object->Position().y, 0.5f);
  EXPECT_FALSE(drone->Eye->enabled);
  // Stepping a dead drone by hand shows that it asks for no lift, beyond the fact that it has
  // fallen.
  for (const auto& [lift, motor] : Step(*drone)) EXPECT_FLOAT_EQ(lift, 0);
  EXPECT_FLOAT_EQ(drone->object->GetComponent<PhysicalBehaviour>()->Charge(), 3);
}

}  // namespace
}  // namespace game
