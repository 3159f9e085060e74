#include "engine/physics/solver/joints.h"

#include "engine/physics/solver/world.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"

namespace engine::solver {
namespace {

bool IsOverloaded(const Joint& joint) {
  if (joint.breakForce <= 0 || joint.breakTorque <= 0) return true;
  return (joint.breakForce < kInfinity && Length(joint.ReactionForce()) > joint.breakForce) ||
         (joint.breakTorque < kInfinity && std::abs(joint.ReactionTorque()) > joint.breakTorque);
}

/// Box2D keeps the anchors of these joints to itself.
struct HingeAnchors : b2RevoluteJoint {
  static b2Vec2& A(b2Joint& joint) {
    return static_cast<b2RevoluteJoint&>(joint).*(&HingeAnchors::m_localAnchorA);
  }
  static b2Vec2& B(b2Joint& joint) {
    return static_cast<b2RevoluteJoint&>(joint).*(&HingeAnchors::m_localAnchorB);
  }
  static void ForgetImpulse(b2Joint& joint) {
    static_cast<b2RevoluteJoint&>(joint).*(&HingeAnchors::m_impulse) = b2Vec2_zero;
  }
};
struct WeldAnchors : b2WeldJoint {
  static b2Vec2& A(b2Joint& joint) {
    return static_cast<b2WeldJoint&>(joint).*(&WeldAnchors::m_localAnchorA);
  }
  static b2Vec2& B(b2Joint& joint) {
    return static_cast<b2WeldJoint&>(joint).*(&WeldAnchors::m_localAnchorB);
  }
  static float& ReferenceAngle(b2Joint& joint) {
    return static_cast<b2WeldJoint&>(joint).*(&WeldAnchors::m_referenceAngle);
  }
  static void ForgetImpulse(b2Joint& joint) {
    static_cast<b2WeldJoint&>(joint).*(&WeldAnchors::m_impulse) = b2Vec3(0, 0, 0);
  }
};

/// How far a weld's connected body is turned from where the weld holds it, in radians; 0 for other joints.
float TurnError(b2Joint& joint) {
  if (joint.GetType() != e_weldJoint) return 0;
  return joint.GetBodyB()->GetAngle() - joint.GetBodyA()->GetAngle() - WeldAnchors::ReferenceAngle(joint);
}

/// The anchors, in the frames of the Box2D bodies, of a joint whose whole gap Box2D corrects at once; null
/// for the others, which limit their corrections themselves or pull softly.
std::pair<b2Vec2*, b2Vec2*> RigidAnchors(b2Joint& joint) {
  switch (joint.GetType()) {
    case e_revoluteJoint: return {&HingeAnchors::A(joint), &HingeAnchors::B(joint)};
    case e_weldJoint: return {&WeldAnchors::A(joint), &WeldAnchors::B(joint)};
    default: return {nullptr, nullptr};
  }
}

/// How hard a body is to turn about its origin; infinite for one that does not move.
float TurnInertia(const b2Body& body) {
  return body.GetType() == b2_dynamicBody ? body.GetInertia() : kInfinity;
}

/// Bodies that do not move hold any point; one that does, only a point within `reach` of its shapes.
bool IsFarOutside(const b2Body& body, b2Vec2 localPoint, float reach) {
  if (body.GetType() != b2_dynamicBody) return false;
  const b2Vec2 point = body.GetWorldPoint(localPoint);
  float nearest = (point - body.GetPosition()).Length();
  for (const b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
    for (int i = 0; i < fixture->GetShape()->GetChildCount(); ++i) {
      const b2AABB& box = fixture->GetAABB(i);
      const b2Vec2 inside = b2Clamp(point, box.lowerBound, box.upperBound);
      nearest = Min(nearest, (point - inside).Length());
    }
  }
  // Not a number is far too.
  return !(nearest <= reach);
}

}  // namespace

bool JointSite::RefusesAnchors(b2Vec2 anchorA, b2Vec2 anchorB) const {
  if (!IsFarOutside(owner, anchorA, Joints::kMaxAnchorReach) &&
      !IsFarOutside(connected, anchorB, Joints::kMaxAnchorReach)) {
    return false;
  }
  if (!std::exchange(joint.farAnchorWarned, true)) {
    LogWarning("{} is left undone: an anchor lies more than {} units outside its body", joint.Describe(),
               Joints::kMaxAnchorReach);
  }
  return true;
}

b2Joint* JointSite::CreateWeld(b2WeldJointDef& definition, bool rigid) const {
  joint.solvedLever = {};
  if (!PlaceAnchors(definition)) return nullptr;
  if (rigid) HoldByEasierBody(definition);
  return Create(definition);
}

b2Joint* JointSite::CreateSlider(b2PrismaticJointDef& definition) const {
  if (!PlaceAnchors(definition)) return nullptr;
  if (&connected == &ground) {
    definition.bodyA = &ground;
    definition.bodyB = &owner;
    // The world's frame is the ground's.
    definition.localAxisA = owner.GetWorldVector(definition.localAxisA);
    std::swap(definition.localAnchorA, definition.localAnchorB);
    definition.referenceAngle = -definition.referenceAngle;
  }
  return Create(definition);
}

bool JointSite::FromWorld(const b2Joint& joint) {
  return const_cast<b2Joint&>(joint).GetBodyA() == World::Get().ground;
}

void JointSite::HoldByEasierBody(b2WeldJointDef& definition) const {
  const bool easierIsA = TurnInertia(owner) <= TurnInertia(connected);
  const b2Body& easier = easierIsA ? owner : connected;
  b2Vec2& anchor = easierIsA ? definition.localAnchorA : definition.localAnchorB;
  if (!IsFarOutside(easier, anchor, Joints::kMaxWeldReach)) return;
  // A vector in A's frame turned by the weld's angle is the same vector in B's frame.
  const b2Rot fromBToA(definition.referenceAngle);
  const b2Vec2 shift = easier.GetLocalCenter() - anchor;
  anchor = easier.GetLocalCenter();
  if (easierIsA) {
    const b2Vec2 leverB = b2MulT(fromBToA, shift);
    definition.localAnchorB += leverB;
    joint.solvedLever = FromBox(leverB);
  } else {
    definition.localAnchorA += b2Mul(fromBToA, shift);
    joint.solvedLever = FromBox(shift);
  }
}

float JointSite::NearestTurn(float degrees, float expected) const {
  const float difference = (connected.GetAngle() - owner.GetAngle()) * kRadToDeg - expected;
  return (degrees + 360 * Round((difference - degrees) / 360)) * kDegToRad;
}

void Joints::Add(Joint& joint) {
  joint.listIndex = all.size();
  all.push_back(&joint);
  QueueBuild(joint);
}

void Joints::Remove(Joint& joint) {
  all.back()->listIndex = joint.listIndex;
  all[joint.listIndex] = all.back();
  all.pop_back();
}

void Joints::QueueBuild(Joint& joint) {
  if (!std::exchange(joint.awaitsBuild, true)) unbuilt.push_back(joint);
}

void Joints::BuildQueued() {
  std::erase_if(unbuilt, [](Ref<Joint> joint) {
    if (!joint) return true;
    joint->TryBuild();
    joint->awaitsBuild = !joint->solved && joint->IsActiveAndEnabled();
    return !joint->awaitsBuild;
  });
}

void Joints::WatchGap(Joint& joint) {
  if (!std::exchange(joint.gapWatched, true)) gapWatched.push_back(joint);
}

void Joints::NarrowGaps() {
  narrowed.clear();
  std::erase_if(gapWatched, [this](Ref<Joint> joint) {
    if (!joint) return true;
    b2Joint* const solved = joint->solved;
    if (!solved || !RigidAnchors(*solved).first) {
      joint->gapWatched = false;
      return true;
    }
    const auto [localA, localB] = RigidAnchors(*solved);
    const b2Vec2 a = solved->GetAnchorA(), b = solved->GetAnchorB();
    const float gap = (b - a).Length(), turn = TurnError(*solved);
    // Not a number leaves too: the step heals what overflowed.
    const bool wide = gap > kMaxGapPerStep, turned = std::abs(turn) > kMaxTurnPerStep;
    if (!wide && !turned) {
      joint->gapWatched = false;
      return true;
    }
    const bool weld = solved->GetType() == e_weldJoint;
    narrowed.push_back({solved, *localA, *localB, weld ? WeldAnchors::ReferenceAngle(*solved) : 0});
    if (wide) {
      // The anchors move along the body that is the harder to turn, since one far out on a light body gives
      // the solver the leverage to fling it.
      const b2Body& bodyA = *solved->GetBodyA();
      const b2Body& bodyB = *solved->GetBodyB();
      const float turnA = TurnInertia(bodyA), turnB = TurnInertia(bodyB);
      const float shareA = turnA == turnB       ? 0.5f
                           : turnA == kInfinity ? 1
                           : turnB == kInfinity ? 0
                                                : turnA / (turnA + turnB);
      const b2Vec2 shift = (1 - kMaxGapPerStep / gap) * (b - a);
      *localA = bodyA.GetLocalPoint(a + shareA * shift);
      *localB = bodyB.GetLocalPoint(b - (1 - shareA) * shift);
      // Box2D starts each step from the impulses of the last, which about other anchors would swing the
      // bodies as far as the gap that is held back.
      if (weld) {
        WeldAnchors::ForgetImpulse(*solved);
      } else {
        HingeAnchors::ForgetImpulse(*solved);
      }
    }
    // A turn swings a far anchor on the turned body as widely as a gap.
    if (turned) WeldAnchors::ReferenceAngle(*solved) += turn - std::copysign(kMaxTurnPerStep, turn);
    return false;
  });
}

void Joints::RestoreAnchors() {
  for (const Narrowed& each : narrowed) {
    const auto [localA, localB] = RigidAnchors(*each.joint);
    *localA = each.localAnchorA;
    *localB = each.localAnchorB;
    if (each.joint->GetType() == e_weldJoint) WeldAnchors::ReferenceAngle(*each.joint) = each.referenceAngle;
  }
  narrowed.clear();
}

void Joints::BreakOverloaded() {
  breaking.clear();
  for (Joint* joint : all) {
    if (IsOverloaded(*joint) && !joint->IsBeingDestroyed()) breaking.push_back(joint);
  }
  for (Ref<Joint> joint : breaking) {
    if (joint) joint->object->Send<msg::OnJointBreak2D>(joint);
    // More steps may run before it is destroyed.
    if (joint) joint->enabled = false;
    Destroy(joint);
  }
}

void Joints::RebuildFarWelds(b2Body& body) {
  for (b2JointEdge* edge = body.GetJointList(); edge;) {
    b2Joint& solved = *std::exchange(edge, edge->next)->joint;
    if (solved.GetType() != e_weldJoint || static_cast<b2WeldJoint&>(solved).GetStiffness() != 0) continue;
    const auto [localA, localB] = RigidAnchors(solved);
    if (!IsFarOutside(*solved.GetBodyA(), *localA, kMaxWeldReach) &&
        !IsFarOutside(*solved.GetBodyB(), *localB, kMaxWeldReach)) {
      continue;
    }
    if (Joint* joint = Of(solved)) joint->Unbuild();
  }
}

}  // namespace engine::solver
