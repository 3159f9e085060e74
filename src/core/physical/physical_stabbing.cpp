// A sharp body that strikes a soft one tip first lodges in it. A slider joint along the edge then holds the
// two together, with its motor as the friction, until the tip comes out again.

#include <algorithm>

#include "core/ignore_collision.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/geometry.h"
#include "core/utils/numbers.h"
#include "core/utils/random.h"
#include "core/utils/temperature.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/last_step.h"
#include "state/serialise_instructions.h"

namespace game {
namespace {

constexpr float kMinVictimSoftness = 0.01f;
// The speed that a stab takes, for the hardest and the softest victim.
constexpr float kHardStabSpeed = 20;
constexpr float kSoftStabSpeed = 1.25f;
// The friction on a lodged blade, for the same two.
constexpr float kHardLodgeForce = 10;
constexpr float kSoftLodgeForce = 5;

// Cosines of the angles that rule a stab out.
constexpr float kPartingCosine = 0.98f;     // between the blade's motion and the way out of the victim
constexpr float kTipFirstCosine = 0.92f;    // between its motion and its edge
constexpr float kNotGlancingCosine = 0.3f;  // between its edge and the way into the victim

constexpr float kFreshBreakForce = 9999999;
/// The blade lets go this much before its tip is out, and so must sink in as far to stay at all.
constexpr float kReleaseMargin = 1.05f;
constexpr float kHeatTransferByBlade = 0.3f;

float SpeedToStab(float softness) {
  return Utils::MapRange(kMinVictimSoftness, 1, kHardStabSpeed, kSoftStabSpeed, std::sqrt(softness));
}

/// Where along its edge the blade is about to be.
float PredictTranslation(const SliderJoint& joint, float speedModifier) {
  const float speed = joint.JointSpeed() / 1000 * speedModifier;
  const float lead = Sign(speed) * 100 * Square(Square(Square(speed))) * Time::kStep;
  return joint.JointTranslation() * speedModifier * kReleaseMargin + lead;
}

void EraseOne(auto& list, auto matches) {
  if (const auto found = std::find_if(list.begin(), list.end(), matches); found != list.end())
    list.erase(found);
}

void UndoPenetrationNoCollision(Penetration& link) {
  for (Ref<Collider> collider : std::exchange(link.RelevantColliders, {}))
    IgnoreCollisionStackController::RequestDontIgnoreCollision(collider, link.Blade);
}

/// Ends a link without a word to anybody, and takes it off the victim's books. A second call does nothing.
void Sever(Penetration& link) {
  link.Active = false;
  UndoPenetrationNoCollision(link);
  Destroy(link.Joint);

  PhysicalBehaviour* victim = link.Victim.Get();
  if (!victim ||
      !std::erase_if(victim->victimPenetrations, [&](const auto& kept) { return kept.get() == &link; }))
    return;
  --victim->stabWoundCount;
  EraseOne(victim->beingStabbedBy, [&](Ref<PhysicalBehaviour> stabber) { return stabber == link.Stabber; });
}

}  // namespace

Ref<PhysicalBehaviour> FindBodyByIdentity(const std::vector<Ref<GameObject>>& roots, const Guid& identity) {
  for (Ref<GameObject> root : roots)
    for (Ref<SerialisableIdentity> candidate : root->GetComponentsInChildren<SerialisableIdentity>())
      if (candidate->UniqueIdentity == identity) return candidate->object->GetComponent<PhysicalBehaviour>();
  return nullptr;
}

// ---- Going in

void PhysicalBehaviour::TryStab(PhysicalBehaviour& victim, const Collision& collision,
                                const ContactPoint& contact) {
  const float softness = victim.Properties->Softness;
  if (std::ssize(penetrations) >= MaximumStabVictims || softness <= kMinVictimSoftness) return;
  if (Length(collision.relativeVelocity) / Properties->SharpForceThresholdMultiplier < SpeedToStab(softness))
    return;
  if (!IsNearLooseEnd(contact.point)) return;

  // A light blade that is pushed from behind buckles within the step of the impact, so the angle that it came
  // in at counts first. A swung one may have come round only in that step.
  const Vec2 motion = -Normalised(collision.relativeVelocity);
  const float turn = TurnInLastStep(*rigidbody);
  Vec2 tip = contact.point;
  const SharpAxis* edge = FindLeadingEdge(Rotated(motion, turn), Rotated(-contact.normal, turn));
  if (edge) {
    tip = Utils::Rotate(tip, -turn, rigidbody->Position());
    rigidbody->SetRotation(rigidbody->Rotation() - turn);
  } else {
    edge = FindLeadingEdge(motion, -contact.normal);
  }
  if (!edge) return;

  // The solver has already bounced the two apart.
  rigidbody->SetVelocity(previousVelocity);
  if (victim.rigidbody->IsDynamic()) victim.rigidbody->SetVelocity(victim.previousVelocity);

  const Stabbing stabbing{this, victim, contact.normal, collision.collider->ClosestPoint(tip)};
  victim.object->Send<msg::Stabbed>(stabbing);
  object->Send<msg::Lodged>(stabbing);
  if (isDisintegrated || victim.isDisintegrated) return;
  DoStab(victim, *edge, victim.object->InverseTransformPoint(stabbing.point));
}

bool PhysicalBehaviour::IsNearLooseEnd(Vec2 point) const {
  for (const SharpAxis& edge : Properties->SharpAxes) {
    const auto isNear = [&](float end) {
      return Distance(object->TransformPoint(edge.Axis * end), point) < LooseEndSize;
    };
    if ((edge.LooseLowerLimit && isNear(edge.LowerLimit)) ||
        (edge.LooseUpperLimit && isNear(edge.UpperLimit)))
      return true;
  }
  return false;
}

/// The first edge that points the way the blade moves, and into the victim. Both are unit vectors.
const SharpAxis* PhysicalBehaviour::FindLeadingEdge(Vec2 motion, Vec2 inwards) const {
  if (Dot(motion, -inwards) > kPartingCosine) return nullptr;
  for (const SharpAxis& edge : Properties->SharpAxes) {
    const Vec2 axis = object->TransformVector(edge.Axis);
    if (Dot(motion, axis) > kTipFirstCosine && Dot(axis, inwards) > kNotGlancingCosine) return &edge;
  }
  return nullptr;
}

Penetration& PhysicalBehaviour::DoStab(PhysicalBehaviour& victim, const SharpAxis& edge, Vec2 anchor) {
  const auto link =
      std::make_shared<Penetration>(Penetration{.Stabber = this,
                                                .Victim = victim,
                                                .Joint = AddStabJoint(victim, edge, anchor),
                                                .Axis = edge,
                                                .Blade = colliders.empty() ? nullptr : colliders[0],
                                                .CurrentConnectedAnchor = anchor,
                                                .Active = true});
  for (Ref<Collider> collider : victim.object->Root()->GetComponentsInChildren<Collider>()) {
    IgnoreCollisionStackController::RequestIgnoreCollision(collider, link->Blade);
    link->RelevantColliders.push_back(collider);
  }

  penetrations.push_back(link);
  victim.victimPenetrations.push_back(link);
  victim.beingStabbedBy.push_back(this);
  ++victim.stabWoundCount;
  return *link;
}

Ref<SliderJoint> PhysicalBehaviour::AddStabJoint(const PhysicalBehaviour& victim, const SharpAxis& edge,
                                                 Vec2 anchor) {
  const Ref<SliderJoint> joint = object->AddComponent<SliderJoint>();
  joint->breakForce = joint->breakTorque = kFreshBreakForce;
  joint->SetConnectedBody(victim.rigidbody);
  joint->SetConnectedAnchor(anchor);
  // A joint's axis is not mirrored along with its object.
  joint->SetAngle(AngleBetween({object->Root()->LocalScale().x, 0}, edge.Axis));
  joint->SetUseLimits(true);
  joint->SetLimits({edge.LowerLimit, edge.UpperLimit});
  joint->SetUseMotor(true);
  joint->SetMaxMotorForce(Properties->LodgeStrengthMultiplier * Properties->SharpForceThresholdMultiplier *
                          LerpUnclamped(kHardLodgeForce, kSoftLodgeForce, victim.Properties->Softness));
  return joint;
}

void PhysicalBehaviour::Stabbed() { PlayClipOnce(Utils::PickRandom(Properties->StabSound)); }

// ---- While it holds

void PhysicalBehaviour::AgePenetrations(float seconds) {
  for (const auto& link : penetrations) link->Duration += seconds;
  // A link that was released waits here for its joint to break.
  std::erase_if(penetrations, [](const auto& link) { return !link->Active && !link->Joint; });
}

void PhysicalBehaviour::StepPenetrations() {
  // By index and with a share of the link, because those who hear of a release may change the list.
  for (size_t i = 0; i < penetrations.size(); ++i) {  // NOLINT(modernize-loop-convert)
    const std::shared_ptr<Penetration> link = penetrations[i];
    if (link->Active && link->Duration > Time::kMaxFrame) TestRelease(*link);
    if (!link->Active || !link->Victim) continue;
    Utils::AverageTemperature(link->Victim, this, kHeatTransferByBlade);
    ShareChargeThroughBlade(*link->Victim);
  }
}

void PhysicalBehaviour::TestRelease(Penetration& link) {
  if (!link.Victim || !link.Joint) {
    DestroyStabJoint(link);
    Sever(link);
    return;
  }

  const SharpAxis& edge = link.Axis;
  const float translation = PredictTranslation(*link.Joint, StabReleaseSpeedModifier);
  if (translation > edge.UpperLimit) {
    if (edge.LooseUpperLimit) DestroyStabJoint(link);
  } else if (translation < edge.LowerLimit) {
    if (edge.LooseLowerLimit) DestroyStabJoint(link);
  } else if (edge.LowerLimit == edge.UpperLimit) {
    LogWarning("{} has a sharp axis with identical limits", Properties->name);
  } else {
    link.Joint->breakForce = link.Joint->breakTorque = kLargestFloat;
  }
}

// ---- Coming out

/// Tells both sides. The joint then breaks in the next step, which finishes the job.
void PhysicalBehaviour::DestroyStabJoint(Penetration& link) {
  if (!link.Active || std::exchange(link.isReleasing, true)) return;
  object->Send<msg::Dislodged>(link);
  if (link.Victim)
    link.Victim->object->Send<msg::Unstabbed>({this, link.Victim, link.GetDirection(), link.GetPoint()});

  link.Active = false;
  UndoPenetrationNoCollision(link);
  if (SliderJoint* joint = link.Joint.Get()) {
    joint->breakForce = joint->breakTorque = 0;
    joint->SetUseLimits(false);
    joint->SetUseMotor(false);
  }
}

void PhysicalBehaviour::OnJointBreak2D(Ref<Joint> joint) {
  for (const auto& link : penetrations)
    if (link->Joint == joint) Sever(*link);
}

/// For a blade that is leaving play, and so will hear of no broken joint.
void PhysicalBehaviour::WithdrawFromVictims() {
  for (const auto& link : std::exchange(penetrations, {})) {
    DestroyStabJoint(*link);
    Sever(*link);
  }
}

void PhysicalBehaviour::ExpelStabbers() {
  for (const auto& link : PenetrationList(victimPenetrations)) {
    Sever(*link);
    if (link->Stabber) std::erase(link->Stabber->penetrations, link);
  }
}

// ---- Questions

const Penetration* PhysicalBehaviour::LinkTo(Ref<PhysicalBehaviour> victim) const {
  for (const auto& link : penetrations)
    if (link->Victim == victim && link->Victim && link->Joint) return link.get();
  return nullptr;
}

float PhysicalBehaviour::GetRelativeStabSpeed(Ref<PhysicalBehaviour> victim) const {
  const Penetration* link = LinkTo(victim);
  return link ? std::abs(link->Joint->JointSpeed()) : 0;
}

Vec2 PhysicalBehaviour::GetGlobalStabPoint(Ref<PhysicalBehaviour> victim) const {
  const Penetration* link = LinkTo(victim);
  return link ? link->GetPoint() : Vec2{};
}

Vec2 PhysicalBehaviour::GetSharpEnd(const SharpAxis& edge) const {
  if (edge.LooseLowerLimit || edge.LooseUpperLimit)
    return object->TransformPoint(edge.Axis * (edge.LooseLowerLimit ? edge.LowerLimit : edge.UpperLimit));
  LogError("Attempt to get sharp end on an object with no sharp ends...");
  return {};
}

// ---- Snapshots

void PhysicalBehaviour::OnBeforeSerialise() {
  serialisable_victims.clear();
  serialisable_durations.clear();
  serialisable_axes.clear();
  serialisable_anchors.clear();
  serialisable_active.clear();

  for (const auto& link : penetrations) {
    const auto identity = link->Victim ? link->Victim->object->GetComponent<SerialisableIdentity>() : nullptr;
    if (!identity) LogWarning("Stab victim with invalid or non-existent ID");
    serialisable_victims.push_back(identity ? identity->UniqueIdentity : Guid{});
    serialisable_durations.push_back(link->Duration);
    serialisable_axes.push_back(link->Axis);
    serialisable_anchors.push_back(link->CurrentConnectedAnchor);
    serialisable_active.push_back(link->Active);
  }
}

void PhysicalBehaviour::OnAfterDeserialise(const std::vector<Ref<GameObject>>& rebuilt) {
  // A file saved before the item was rebuilt holds what the body measured of the old one: its weight, size
  // and girth, which would not suit the new parts. A weight that is not the template's gives such a file
  // away, and the fresh body's measures take their place.
  if (TrueInitialMass != rigidbody->Mass()) {
    TrueInitialMass = rigidbody->Mass();
    InitialBounds = boundsOnCreation;
    Circumference = -1;  // measured again on the first frame
  }

  // They come from a file, and need not be equally long.
  const size_t count = std::min({serialisable_victims.size(), serialisable_durations.size(),
                                 serialisable_axes.size(), serialisable_anchors.size()});
  for (size_t i = 0; i < count; ++i) {
    if (const Ref<PhysicalBehaviour> victim = FindBodyByIdentity(rebuilt, serialisable_victims[i]))
      DoStab(*victim, serialisable_axes[i], serialisable_anchors[i]).Duration = serialisable_durations[i];
    else
      LogWarning("Stab victim with ID {} does not exist", serialisable_victims[i].ToString());
  }
}

}  // namespace game
