/*
 * Flies a simple aircraft with two components. The plane pushes itself along its own axis at each
 * physics step while it is switched on, and a wing works out lift and torque from the velocity of
 * its own body. A hard hit on the plane is sent on as a rupture message, while one on a wing
 * ruptures that wing directly. The ruptured wing then disables its plane, whose OnDisable hides
 * the engine.
 */
#include "machines/aircraft/plane.h"

#include <cmath>

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/numbers.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "weapons/explosions/explosion_creator.h"

namespace game {
namespace {

constexpr float kMostLift = 1500;
constexpr float kLiftScale = 0.01f;
constexpr float kMostAttack = 10;  // degrees
constexpr float kTurning = 0.1f;

/// The blast of a ruptured tank.
const ExplosionCreator::ExplosionParameters kRupture{.FragmentationRayCount = 128,
                                                     .Range = 25,
                                                     .FragmentForce = 4,
                                                     .CreateParticlesAndSound = true,
                                                     .EffectSize = ExplosionCreator::EffectSize::Large,
                                                     .DismemberChance = 0};

}  // namespace

COMPONENT(PlaneBehaviour) {
  type.Authored(FIELDS(speed, Engine));
  type.Runtime(FIELDS(rigidbody, activated));
  type.Receives<msg::Use>(&PlaneBehaviour::Use);
  type.Receives<msg::OnCollisionEnter2D>(&PlaneBehaviour::OnCollisionEnter2D);
}

COMPONENT(WingBehaviour) {
  type.Authored(FIELDS(LiftForce, liftPosition, fireParticle, plane));
  type.Runtime(FIELDS(rigidbody, ruptured));
  type.Receives<msg::OnCollisionEnter2D>(&WingBehaviour::OnCollisionEnter2D);
  type.Receives<msg::FuelTankRupture>(&WingBehaviour::FuelTankRupture);
}

void PlaneBehaviour::OnCreate() { rigidbody = object->GetComponent<Rigidbody>(); }

void PlaneBehaviour::OnFirstFrame() { ShowEngine(); }

void PlaneBehaviour::OnEnable() { ShowEngine(); }

// A burst tank switches the plane off, and its engine dies with it.
void PlaneBehaviour::OnDisable() {
  if (Engine) Engine->SetActive(false);
}

void PlaneBehaviour::Use(const ActivationPropagation&) {
  activated = !activated;
  ShowEngine();
}

void PlaneBehaviour::ShowEngine() {
  // Use flips `activated` even on a disabled plane, so `enabled` has to be asked here too, or the
  // engine of a burst plane would show again.
  if (Engine) Engine->SetActive(activated && enabled);
}

void PlaneBehaviour::OnPhysicsStep() {
  if (!activated || !rigidbody) return;
  // The sign of the root's scale turns the thrust round with a mirrored plane: a speed of 50 at a
  // scale of -1 pushes with -50.
  rigidbody->AddRelativeForce({speed * object->Root()->LocalScale().x, 0});
}

void PlaneBehaviour::OnCollisionEnter2D(const Collision& collision) {
  const float impulse = collision.contacts.front().normalImpulse;
  LogInfo("{}: impact of {}", object->Name(), impulse);
  if (impulse > kRuptureImpulse) BroadcastRequired<msg::FuelTankRupture>(object);
}

void WingBehaviour::OnCreate() { rigidbody = object->GetComponent<Rigidbody>(); }

void WingBehaviour::OnPhysicsStep() {
  if (!rigidbody) return;
  const Vec2 velocity = rigidbody->Velocity();
  const float speed = Length(velocity);
  // In flight straight along the wing this grows with the cube of the speed: at 10 it is 10 * 100
  // * 0.01 = 10, and the cap of 1500 is met at about 53. The absolute value gives lift in backward
  // flight too.
  const float lift = Min(std::abs(Dot(velocity, object->Right())) * Square(speed) * kLiftScale, kMostLift);
  const Vec2 at = liftPosition ? liftPosition->Position() : rigidbody->WorldCentreOfMass();
  rigidbody->AddForceAt(object->Up() * LiftForce * lift, at);
  float attack = Utils::NormaliseAngle(AngleOf(velocity) - object->Rotation());
  // Makes the turn go the short way: a course of 5 degrees with the wing at 15 normalises to 350,
  // which becomes -10.
  if (attack > 180) attack -= 360;
  rigidbody->AddTorque(lift * Clamp(attack, -kMostAttack, kMostAttack) * LiftForce * kTurning);
}

void WingBehaviour::OnCollisionEnter2D(const Collision& collision) {
  const float impulse = collision.contacts.front().normalImpulse;
  LogInfo("{}: impact of {}", object->Name(), impulse);
  if (impulse > kRuptureImpulse) FuelTankRupture();
}

void WingBehaviour::FuelTankRupture() {
  if (ruptured) return;
  // Set before the blast goes off, so that a hit it deals to this wing cannot set off another.
  ruptured = true;
  if (fireParticle) fireParticle->Play();
  if (plane) {
    plane->enabled = false;
    if (const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(plane->object)) body->Ignite();
  }
  ExplosionCreator::ExplosionParameters blast = kRupture;
  blast.Position = object->Position();
  ExplosionCreator::CreateFragmentationExplosion(blast);
}

}  // namespace game
