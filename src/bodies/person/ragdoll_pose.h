#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/prelude.h"

namespace game {

class LimbBehaviour;

/// A person lists its poses in this order, so these are also values for `OverridePoseIndex`.
enum class PoseState {
  Rest,
  Protective,
  Flailing,
  Stumbling,
  Swimming,
  WrithingInPain,
  Walking,
  Sitting,
  Flat,
  BrainDamage
};
inline constexpr int kPoseStateCount = 10;

/// The angles that a person's muscles work towards.
struct RagdollPose {
  /// One limb's part in a pose. Angles are those of its hinge in degrees: the parent's rotation less the
  /// limb's, for a person who faces right.
  struct LimbPose {
    std::string Name;
    Ref<LimbBehaviour> Limb;
    bool Animated = false;
    /// Added to 1, it scales the motor's speed; below 0 it weakens the motor too.
    float PoseRigidityModifier = 0;
    /// The target when not animated, and the two ends of the swing otherwise.
    float Angle = 0;
    float StartAngle = 0;
    float EndAngle = 0;
    /// Seconds for one unit of the curve.
    float AnimationDuration = 1;
    /// How much of the curve's time is noise, 0..1.
    float RandomInfluence = 0;
    float RandomSpeed = 1;
    float TimeOffset = 0;
    /// From time to the place between the two ends.
    Curve AnimationCurve = Curve::EaseInOut(0, 0, 1, 1, Curve::Wrap::PingPong);

    /// The target now, with the noise of the limb's `randomOffset`.
    float EvaluateAngle(float speedMultiplier, float randomOffset) const;
    /// The target at a time of the caller's choice, without noise.
    float EvaluateAngleAt(float timeOverride) const;

   private:
    float Swing(float curveTime) const;
  };

  std::string Name;
  /// Degrees per second of motor speed for each degree that a joint is off.
  float Rigidity = 5;
  /// Scales the strength of the limbs that take part.
  float ForceMultiplier = 1;
  /// On the ground, limbs get an upright torque and drag, weighted by the next two.
  bool ShouldStandUpright = false;
  float DragInfluence = 1;
  float UprightForceMultiplier = 1;
  /// Lets limbs balance and stumble.
  bool ShouldStumble = false;
  PoseState State = PoseState::Rest;
  float AnimationSpeedMultiplier = 1;
  std::vector<LimbPose> Angles;

  /// Call after changing `Angles`, which the muscles read as they were then. Throws if a limb is listed
  /// twice.
  void BuildAngleDictionary();
  /// Null for a limb that takes no part. Its `Limb` is empty.
  const LimbPose* Find(const LimbBehaviour& limb) const;

 private:
  struct AngleDictionary;
  /// What the muscles read of `Angles`, by the limbs' places in the person. The people made from one template
  /// stand in the same poses and share one copy, which a crowd's every step then finds in the caches.
  std::shared_ptr<const AngleDictionary> angleDictionary;
};

}  // namespace game
