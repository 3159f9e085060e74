#include "engine/physics/solver/settling.h"

#include <cmath>

#include "engine/physics/solver/body.h"
#include "engine/scene/time.h"

namespace engine::solver {
namespace {

/// A tremble: five times what Box2D lets a body sleep at. In units and radians per second: a body this fast
/// moves less than a pixel in the time it has to stay that slow.
constexpr float kTrembleSpeed = 5 * b2_linearSleepTolerance;
constexpr float kTrembleTurn = 5 * b2_angularSleepTolerance;
constexpr float kSettlingTime = b2_timeToSleep;  // seconds
/// The groups are looked through this seldom, in steps; the times of rest are counted in every one.
constexpr int kStepsBetweenWalks = 5;

bool Trembles(const b2Body& box) {
  return b2Dot(box.GetLinearVelocity(), box.GetLinearVelocity()) <= kTrembleSpeed * kTrembleSpeed &&
         std::abs(box.GetAngularVelocity()) <= kTrembleTurn;
}

bool IsInert(const b2Body& box) { return box.GetType() == b2_staticBody; }

/// A motor that turns or pushes faster than a sleeping body may would move what it holds.
bool IsDriving(const b2Joint& joint) {
  switch (joint.GetType()) {
    case e_revoluteJoint: {
      const auto& hinge = static_cast<const b2RevoluteJoint&>(joint);
      return hinge.IsMotorEnabled() && hinge.GetMaxMotorTorque() > 0 &&
             std::abs(hinge.GetMotorSpeed()) > b2_angularSleepTolerance;
    }
    case e_wheelJoint: {
      const auto& wheel = static_cast<const b2WheelJoint&>(joint);
      return wheel.IsMotorEnabled() && wheel.GetMaxMotorTorque() > 0 &&
             std::abs(wheel.GetMotorSpeed()) > b2_angularSleepTolerance;
    }
    case e_prismaticJoint: {
      const auto& slider = static_cast<const b2PrismaticJoint&>(joint);
      return slider.IsMotorEnabled() && slider.GetMaxMotorForce() > 0 &&
             std::abs(slider.GetMotorSpeed()) > b2_linearSleepTolerance;
    }
    // These pull towards a place, a pose or a pointer.
    case e_mouseJoint:
    case e_motorJoint: return true;
    default: return false;
  }
}

}  // namespace

void Settling::AfterStep(const std::vector<Body*>& bodies) {
  if (settlers <= 0) return;
  const bool walkDue = --stepsToWalk <= 0;
  for (Body* body : bodies) {
    b2Body* box = body->box;
    if (!box || !box->IsAwake() || IsInert(*box)) continue;
    body->restTime = Trembles(*box) ? body->restTime + Time::kStep : 0;
  }
  if (!walkDue) return;
  stepsToWalk = kStepsBetweenWalks;

  ++walk;
  for (Body* body : bodies) {
    b2Body* box = body->box;
    if (!box || !body->owner.Settles() || body->walk == walk || !box->IsAwake() ||
        body->restTime < kSettlingTime)
      continue;
    if (!Walk(*box)) continue;
    for (b2Body* member : group) {
      Body& asleep = *Body::Of(*member);
      asleep.HandOver();
      member->SetAwake(false);
      // Box2D stops what it puts to sleep.
      asleep.NoteMotion();
      asleep.restTime = 0;
    }
  }
}

bool Settling::Walk(b2Body& seed) {
  stack.assign(1, &seed);
  group.clear();
  Body::Of(seed)->walk = walk;
  bool still = true;
  const auto reach = [&](b2Body& other) {
    Body* body = IsInert(other) ? nullptr : Body::Of(other);
    if (!body || body->walk == walk) return;
    body->walk = walk;
    stack.push_back(&other);
  };
  while (!stack.empty()) {
    b2Body& box = *stack.back();
    stack.pop_back();
    group.push_back(&box);
    // A body that is awake counts its time of rest, and one that sleeps has rested already; but a kinematic
    // body moves as it is told, however slowly.
    if (!box.IsSleepingAllowed() || box.GetType() == b2_kinematicBody ||
        (box.IsAwake() && Body::Of(box)->restTime < kSettlingTime))
      still = false;
    // As Box2D does, groups are made only of what touches and is held together.
    for (b2ContactEdge* edge = box.GetContactList(); edge; edge = edge->next) {
      const b2Contact& contact = *edge->contact;
      if (contact.IsEnabled() && contact.IsTouching() && !contact.GetFixtureA()->IsSensor() &&
          !contact.GetFixtureB()->IsSensor())
        reach(*edge->other);
    }
    for (b2JointEdge* edge = box.GetJointList(); edge; edge = edge->next) {
      if (IsDriving(*edge->joint)) still = false;
      reach(*edge->other);
    }
  }
  return still;
}

}  // namespace engine::solver
