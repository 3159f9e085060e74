#include "bodies/person/ragdoll_pose.h"

#include "bodies/limb/limb_behaviour.h"
#include "engine/reflect/describe.h"

namespace game {

ENUM(PoseState, Rest, Protective, Flailing, Stumbling, Swimming, WrithingInPain, Walking, Sitting, Flat,
     BrainDamage);

STRUCT(RagdollPose::LimbPose) {
  type.Authored(FIELDS(Name, Limb, Animated, PoseRigidityModifier, Angle, StartAngle, EndAngle,
                       AnimationDuration, RandomInfluence, RandomSpeed, TimeOffset, AnimationCurve));
}

STRUCT(RagdollPose) {
  type.Authored(FIELDS(Name, Rigidity, ForceMultiplier, ShouldStandUpright, DragInfluence,
                       UprightForceMultiplier, ShouldStumble, State, AnimationSpeedMultiplier, Angles));
}

float RagdollPose::LimbPose::EvaluateAngle(float speedMultiplier) const {
  constexpr float kLeastRandomInfluence = 0.01f;
  if (!Animated) return Angle;
  const float time = Time::Now() * speedMultiplier;
  const float curveTime = TimeOffset + time / AnimationDuration;
  if (RandomInfluence <= kLeastRandomInfluence) return Swing(curveTime);
  return Swing(Lerp(curveTime, PerlinNoise(Limb->randomOffset, time), RandomInfluence));
}

float RagdollPose::LimbPose::EvaluateAngleAt(float timeOverride) const {
  return Animated ? Swing(TimeOffset + timeOverride / AnimationDuration) : Angle;
}

float RagdollPose::LimbPose::Swing(float curveTime) const {
  return Lerp(StartAngle, EndAngle, AnimationCurve.Evaluate(curveTime));
}

void RagdollPose::BuildAngleDictionary() {
  angleDictionary.clear();
  for (size_t entry = 0; entry < Angles.size(); ++entry) {
    const LimbBehaviour* limb = Angles[entry].Limb.Get();
    if (!limb || limb->IndexInPerson < 0) continue;
    if (Find(*limb)) throw std::runtime_error(limb->object->Name() + " is listed twice in the pose " + Name);
    angleDictionary.resize(Max(angleDictionary.size(), limb->IndexInPerson + 1), -1);
    angleDictionary[limb->IndexInPerson] = static_cast<int>(entry);
  }
}

const RagdollPose::LimbPose* RagdollPose::Find(const LimbBehaviour& limb) const {
  const size_t index = limb.IndexInPerson;
  return index < angleDictionary.size() && angleDictionary[index] >= 0 ? &Angles[angleDictionary[index]]
                                                                       : nullptr;
}

}  // namespace game
