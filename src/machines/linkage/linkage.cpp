/*
 * Couples rigid bodies so that they move as parts of one machine, each linked axis following a
 * mechanism in proportion to its leverage. CreateLinkages turns the authored links into leverages
 * and channel numbers on each LinkedBody, where a channel is an index into mechanisms and a
 * leverage of 0 marks an axis without a link. ProcessForces then runs once a step: it gathers
 * impulses into the mechanisms, shares them out, gathers speeds and displacements, and writes the
 * agreed motion back to the bodies. The sums kept in the mechanisms and bodies carry the data
 * between these passes, so their order matters.
 */
#include "machines/linkage/linkage.h"

#include <cmath>

#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(Harrowick::Linkage::Linkage) {
  type.Authored(FIELDS(mechanisms));
  type.Operations(METHODS(CreateLinkages));
}

}  // namespace game

namespace game::Harrowick::Linkage {
namespace {

/// Below this squared length the centre of mass counts as the origin, and a position freeze can stay with
/// the engine.
constexpr float kCentredSquared = 0.001f;
/// A local axis this close to the world's could as well be a world axis.
constexpr float kAlongWorldX = 0.99f;

}  // namespace

void Linkage::OnCreate() {
  // Mechanisms without a name can be reached by channel alone, and of two with the same name the
  // later one is found.
  for (size_t i = 0; i < mechanisms.size(); ++i)
    if (!mechanisms[i].name.empty()) mechDict[mechanisms[i].name] = static_cast<int>(i);
  CreateLinkages();
}

void Linkage::OnEnable() {
  // However often it is enabled, one routine runs the solver once a step.
  if (!processing) processing = StartRoutine(ProcessForces());
}

void Linkage::OnDisable() { processing.Stop(); }

// The pointer leads into the mechanisms vector, so it must not be kept across a change of that
// vector's size.
Mechanism* Linkage::GetMechanism(const std::string& name) {
  const int* found = mechDict.Find(name);
  return found ? At(*found) : nullptr;
}

// With three mechanisms, channels 0 to 2 are valid and others give null, which the solver treats
// like an axis without a link.
Mechanism* Linkage::At(int channel) {
  return channel >= 0 && channel < static_cast<int>(mechanisms.size()) ? &mechanisms[channel] : nullptr;
}

// Can be run again on a linked machine. The bodies known so far are cleared first, for a leverage
// left over would make each link look bound twice. Their reference pose is kept, since it is taken
// only when a LinkedBody is added.
void Linkage::CreateLinkages() {
  for (const Ref<LinkedBody>& body : bodies) {
    if (!body) continue;
    body->leverageX = body->leverageY = body->leverageR = 0;
    body->linkedAxes = {};
  }

  for (size_t channel = 0; channel < mechanisms.size(); ++channel) {
    const int i = static_cast<int>(channel);
    for (const Link& link : mechanisms[channel].links) {
      if (!link.rigidBody) {
        LogError("LINKAGE: Rigid body left blank in channel {}", i);
        continue;
      }
      const std::string& name = link.rigidBody->object->Name();
      // Refused because the solver divides by the leverage, and because 0 already means that the
      // axis is free.
      if (link.leverage == 0) {
        LogError("LINKAGE: Leverage of {} set to 0 in channel {}", name, i);
        continue;
      }
      GameObject& owner = *link.rigidBody->object;
      Ref<LinkedBody> body = owner.GetComponent<LinkedBody>();
      if (!body) {
        body = owner.AddComponent<LinkedBody>();
        // The pose at this moment becomes zero displacement for the body. Angles are held in
        // radians, while the rigid body reports degrees.
        body->referenceAngle = body->trackedAngle = link.rigidBody->Rotation() * kDegToRad;
        body->referencePos = link.rigidBody->Position();
        body->UpdateMechanismAxes();
        bodies.push_back(body);
      }
      LinkedBody& linked = *body;
      // Added before the checks, so a mixture is noticed within one link as well as across
      // channels. After Local_X in one channel and World_Y in another, the body counts as both,
      // and each later link of a position axis is refused too; the first binding stays.
      linked.linkedAxes = linked.linkedAxes | link.axis;
      const bool anyWorld =
          Has(linked.linkedAxes, Link::Axis::World_X) || Has(linked.linkedAxes, Link::Axis::World_Y);
      const bool anyLocal =
          Has(linked.linkedAxes, Link::Axis::Local_X) || Has(linked.linkedAxes, Link::Axis::Local_Y);
      const auto refuseMixed = [&] {
        LogError("LINKAGE: Cannot link both World and Local axes of {}", name);
      };

      // Each axis of the link in turn; a mixture of world and local axes refuses the rest of the link.
      const auto linkAxis = [&](bool world, char axis, float& leverage, int& mechanism) {
        if (world ? anyLocal : anyWorld) {
          refuseMixed();
          return false;
        }
        // Local and world X share one leverage, as do local and world Y. The first binding wins,
        // and the true result lets the other axes of the link go on.
        if (leverage != 0) {
          LogError("LINKAGE: Local {}-axis of {} bound to more than one channel.", axis, name);
          return true;
        }
        if (world) {
          linked.mechX = {1, 0};
          linked.mechY = {0, 1};
        }
        leverage = link.leverage;
        mechanism = i;
        return true;
      };
      if (Has(link.axis, Link::Axis::Local_X) && !linkAxis(false, 'X', linked.leverageX, linked.mechanismX))
        continue;
      if (Has(link.axis, Link::Axis::World_X) && !linkAxis(true, 'X', linked.leverageX, linked.mechanismX))
        continue;
      if (Has(link.axis, Link::Axis::Local_Y) && !linkAxis(false, 'Y', linked.leverageY, linked.mechanismY))
        continue;
      if (Has(link.axis, Link::Axis::World_Y) && !linkAxis(true, 'Y', linked.leverageY, linked.mechanismY))
        continue;
      // Comes last, so a link refused for mixed axes loses its rotation as well.
      if (Has(link.axis, Link::Axis::Rotation)) {
        if (linked.leverageR == 0) {
          // The authored leverage is in degrees per unit of the mechanism: 90 is stored as about
          // 1.571, and a body turning at 90 degrees a second then reports a speed of 1.
          linked.leverageR = link.leverage * kDegToRad;
          linked.mechanismR = i;
        } else {
          LogError("LINKAGE: Rotation of {} bound to more than one channel.", name);
        }
      }
    }
  }

  for (const Ref<LinkedBody>& body : bodies) {
    if (!body || !body->rigid) continue;
    LinkedBody& linked = *body;
    Rigidbody& rigid = *linked.rigid;
    const std::string& name = linked.object->Name();
    // A body linked by rotation alone has no position link to settle its axes, so its free
    // movement is split along the world's.
    if (linked.linkedAxes == Link::Axis::Rotation) {
      linked.mechX = {1, 0};
      linked.mechY = {0, 1};
    }
    if (Has(linked.linkedAxes, Link::Axis::Rotation)) {
      if (rigid.FreezeRotation()) {
        const Mechanism* locked = At(linked.mechanismR);
        LogWarning(
            "LINKAGE: {} has linked rotation, but its rigid body rotation is frozen. Mechanism {} ({}) will "
            "be locked.",
            name, linked.mechanismR, locked ? locked->name : "");
      }
      // The limit is on the squared length, so it stands for an offset of about 0.03 units.
      if (LengthSquared(rigid.CentreOfMass()) > kCentredSquared)
        linked.TransferConstraints(LinkedBody::kFreezeX | LinkedBody::kFreezeY);
    }
    if (Has(linked.linkedAxes, Link::Axis::Local_X) || Has(linked.linkedAxes, Link::Axis::Local_Y)) {
      // Met within about 8 degrees of the world's X axis, in either direction. It only warns; the
      // local axes are used all the same.
      if (std::abs(linked.mechX.x) > kAlongWorldX)
        LogWarning("LINKAGE: {} is linked by Local axes, but could by linked by World axes", name);
      linked.TransferConstraints(LinkedBody::kFreezeX | LinkedBody::kFreezeY);
    }
    if (rigid.FreezeY() && !rigid.FreezeX()) linked.TransferConstraints(LinkedBody::kFreezeY);
  }
}

// Waits before its first pass, so nothing is solved at the moment of enabling. Each redistribution
// reads mechanism values that the gathering before it has closed, so the two pairs cannot be
// interleaved.
Routine Linkage::ProcessForces() {
  while (true) {
    co_await NextStep();
    PrepareMechanisms();
    GatherMassesAndForces();
    RedistributeForces();
    GatherVelocitiesAndDisplacements();
    RedistributeVelocitiesAndDisplacements();
  }
}

void Linkage::PrepareMechanisms() {
  for (Mechanism& mechanism : mechanisms) mechanism.PreUpdate();
}

// A body or a joint that is gone is passed over, so that the rest of the machine stays coupled.

void Linkage::GatherMassesAndForces() {
  const float step = Time::kStep;
  const float gravity = physics::Gravity().y;
  for (const Ref<LinkedBody>& body : bodies) {
    if (!body || !body->rigid) continue;
    LinkedBody& linked = *body;
    Rigidbody& rigid = *linked.rigid;
    linked.RebaseIfMoved();
    for (const Ref<Joint>& joint : linked.joints) {
      if (!joint) continue;
      // A reaction force times the step is an impulse: 100 over a step of 0.02 would count as 2.
      // The rest of the solver works in impulses too.
      linked.summedForce -= joint->ReactionForce() * step;
      linked.summedTorque -= joint->ReactionTorque() * step;
    }
    // Splits the impulse along the two mechanism axes, with the torque as the third part. It must
    // be read before the next statement replaces the sum.
    linked.forcesApplied = {Dot(linked.summedForce, linked.mechX), Dot(linked.summedForce, linked.mechY),
                            linked.summedTorque};
    // Starts the sum for the next step with the body's weight alone; the joints are added to it on
    // the next pass. Until then RedistributeVelocitiesAndDisplacements uses it as the weight.
    linked.summedForce = Vec2{0, gravity} * rigid.Mass() * step * rigid.GravityScale();

    if (Mechanism* mechanism = linked.leverageX != 0 ? At(linked.mechanismX) : nullptr) {
      // A body with leverage 2 moves two units for each unit of the mechanism, so an impulse of 3
      // on it counts as 6 there. RedistributeForces divides by the same leverage on the way back.
      mechanism->force += linked.forcesApplied.x * linked.leverageX;
      mechanism->contributors += 1;
      mechanism->mass += rigid.Mass();
    } else {
      // Keeps the record to what was passed on to a mechanism.
      linked.forcesApplied.x = 0;
    }
    if (Mechanism* mechanism = linked.leverageY != 0 ? At(linked.mechanismY) : nullptr) {
      mechanism->force += linked.forcesApplied.y * linked.leverageY;
      mechanism->contributors += 1;
      mechanism->mass += rigid.Mass();
    } else {
      linked.forcesApplied.y = 0;
    }
    if (Mechanism* mechanism = linked.leverageR != 0 ? At(linked.mechanismR) : nullptr) {
      mechanism->force += linked.forcesApplied.z * linked.leverageR;
      mechanism->contributors += 1;
      // Inertia stands in for mass on a turning axis.
      mechanism->mass += rigid.Inertia();
    } else {
      linked.forcesApplied.z = 0;
    }
  }
  // Runs after the loop because a mechanism's totals are complete only when every body has added
  // its part.
  for (Mechanism& mechanism : mechanisms) mechanism.ScaleForceApplyNudgeAndTension();
}

void Linkage::RedistributeForces() {
  for (const Ref<LinkedBody>& body : bodies) {
    if (!body || !body->rigid) continue;
    LinkedBody& linked = *body;
    Rigidbody& rigid = *linked.rigid;
    // Cleared first, so an axis without a link reads as zero and not as the share of an earlier
    // step.
    linked.forcesRedistributed = {};
    if (const Mechanism* mechanism = linked.leverageX != 0 ? At(linked.mechanismX) : nullptr) {
      const float share = mechanism->force / linked.leverageX;
      rigid.AddImpulse(linked.mechX * share);
      linked.forcesRedistributed.x = share;
    }
    if (const Mechanism* mechanism = linked.leverageY != 0 ? At(linked.mechanismY) : nullptr) {
      const float share = mechanism->force / linked.leverageY;
      rigid.AddImpulse(linked.mechY * share);
      linked.forcesRedistributed.y = share;
    }
    if (const Mechanism* mechanism = linked.leverageR != 0 ? At(linked.mechanismR) : nullptr) {
      const float share = mechanism->force / linked.leverageR;
      rigid.AddTorque(share, ForceMode::Impulse);
      linked.forcesRedistributed.z = share;
    }
  }
}

// Each linked axis adds its own estimate in units of the mechanism: a body 2 units from its
// reference with leverage 2 reports a displacement of 1. Angles count past a full turn: tracked at
// 350 degrees and reported at -5, a body is taken to be at 355. This holds as long as it turns
// less than half a circle between passes.
void Linkage::GatherVelocitiesAndDisplacements() {
  for (const Ref<LinkedBody>& body : bodies) {
    if (!body || !body->rigid) continue;
    LinkedBody& linked = *body;
    const Rigidbody& rigid = *linked.rigid;
    // The turn of the body's angle nearest the one tracked, taken at once: a turn at a time, the search would
    // never end where a float holds no fraction of a turn, as in a saved file or after many turns.
    linked.trackedAngle += std::remainder(rigid.Rotation() * kDegToRad - linked.trackedAngle, twoPI);

    const Vec2 offset = rigid.Position() - linked.referencePos;
    if (Mechanism* mechanism = linked.leverageX != 0 ? At(linked.mechanismX) : nullptr) {
      mechanism->speed += Dot(rigid.Velocity(), linked.mechX) / linked.leverageX;
      mechanism->displacement += Dot(offset, linked.mechX) / linked.leverageX;
    }
    if (Mechanism* mechanism = linked.leverageY != 0 ? At(linked.mechanismY) : nullptr) {
      mechanism->speed += Dot(rigid.Velocity(), linked.mechY) / linked.leverageY;
      mechanism->displacement += Dot(offset, linked.mechY) / linked.leverageY;
    }
    if (Mechanism* mechanism = linked.leverageR != 0 ? At(linked.mechanismR) : nullptr) {
      mechanism->speed += rigid.AngularVelocity() * kDegToRad / linked.leverageR;
      mechanism->displacement += (linked.trackedAngle - linked.referenceAngle) / linked.leverageR;
    }
  }
  for (Mechanism& mechanism : mechanisms) mechanism.AverageSpeedDisplacementApplyDragLimitsAndDrive();
}

void Linkage::RedistributeVelocitiesAndDisplacements() {
  const float step = Time::kStep;
  for (const Ref<LinkedBody>& body : bodies) {
    if (!body || !body->rigid) continue;
    LinkedBody& linked = *body;
    Rigidbody& rigid = *linked.rigid;
    const Vec2 velocity = rigid.Velocity();
    const float spin = rigid.AngularVelocity() * kDegToRad;
    const float rotation = rigid.Rotation();
    const Vec2 offset = rigid.Position() - linked.referencePos;

    // Per axis: the speed and displacement that the mechanism sets, none if it is held, else its own.
    const auto axis = [&](float leverage, int channel, bool locked, Vec2 direction, float& speed,
                          float& displacement) {
      // The mechanism goes before a lock, so an axis that has both follows the mechanism.
      if (const Mechanism* mechanism = leverage != 0 ? At(channel) : nullptr) {
        speed = mechanism->speed * leverage;
        displacement = mechanism->displacement * leverage;
      } else if (locked) {
        // A displacement of zero holds the axis at the reference position, wherever the body has
        // been pushed.
        speed = displacement = 0;
      } else {
        speed = Dot(velocity, direction);
        displacement = Dot(offset, direction);
      }
    };
    float sX = 0, dX = 0, sY = 0, dY = 0;
    axis(linked.leverageX, linked.mechanismX, linked.lockX, linked.mechX, sX, dX);
    axis(linked.leverageY, linked.mechanismY, linked.lockY, linked.mechY, sY, dY);
    float sR = 0, dR = 0;
    if (const Mechanism* mechanism = linked.leverageR != 0 ? At(linked.mechanismR) : nullptr) {
      sR = mechanism->speed * linked.leverageR;
      dR = mechanism->displacement * linked.leverageR;
    } else if (!linked.lockR) {
      sR = spin;
      dR = linked.trackedAngle - linked.referenceAngle;
    }

    // Puts the velocity together again from its two parts. For free axes this gives back what was
    // taken apart: (3, 4) along (1, 0) and (0, 1) is (3, 4) again.
    const Vec2 newVelocity = linked.mechX * sX + linked.mechY * sY;
    rigid.SetVelocity(newVelocity);
    // Aims a step ahead, as the position target does with newVelocity, so that the moves agree
    // with the velocities set beside them.
    const float angle = (dR + linked.referenceAngle + sR * step) * kRadToDeg;
    const Vec2 centre = rigid.CentreOfMass();
    // Both turns are of the centre of mass about the body's origin, by the new and the present
    // angle in degrees. Their difference vanishes when the centre is at the origin or the body
    // does not turn.
    const Vec2 turnedCentre = Rotated(centre, angle);
    const Vec2 target = linked.referencePos + turnedCentre - Rotated(centre, rotation) + linked.mechX * dX +
                        linked.mechY * dY + newVelocity * step;
    rigid.MovePosition(target);
    rigid.MoveRotation(angle);
    rigid.SetAngularVelocity(sR * kRadToDeg);
    // Starts the torque for the next step with the moment of the weight about the body's origin,
    // since summedForce holds nothing but the weight here. The joints' torques are added to it on
    // the next pass.
    linked.summedTorque = Cross(turnedCentre, linked.summedForce);
  }
}

}  // namespace game::Harrowick::Linkage
