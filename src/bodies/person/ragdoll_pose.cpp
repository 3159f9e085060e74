/*
 * Computes the target angles of a pose and keeps a compact copy of them for quick lookup by limb.
 * BuildAngleDictionary sorts the authored angles by the limbs' places in the person, then looks
 * for an equal dictionary that is still in use and shares it, or adds its own to the pool. Find
 * reads from that copy, so edits to the angles stay unseen until the next build. The entry it
 * returns then yields an angle, either fixed or swinging along a curve.
 */
#include "bodies/person/ragdoll_pose.h"

#include <algorithm>
#include <optional>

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

struct RagdollPose::AngleDictionary {
  std::vector<std::optional<LimbPose>> byLimb;
};

namespace {

// Compares floats exactly on purpose: whoever shares a dictionary reads the other's values, so
// near matches would change the pose.
bool SameCurve(const Curve& a, const Curve& b) {
  return a.smooth == b.smooth && a.wrap == b.wrap &&
         std::ranges::equal(a.keys, b.keys, [](const Curve::Key& one, const Curve::Key& other) {
           return one.time == other.time && one.value == other.value;
         });
}

/// All but the limb, which differs from person to person.
bool SameMuscle(const RagdollPose::LimbPose& a, const RagdollPose::LimbPose& b) {
  // A field added to LimbPose has to be compared here as well, or poses that differ only in that
  // field would end up sharing one dictionary.
  return a.Name == b.Name && a.Animated == b.Animated && a.PoseRigidityModifier == b.PoseRigidityModifier &&
         a.Angle == b.Angle && a.StartAngle == b.StartAngle && a.EndAngle == b.EndAngle &&
         a.AnimationDuration == b.AnimationDuration && a.RandomInfluence == b.RandomInfluence &&
         a.RandomSpeed == b.RandomSpeed && a.TimeOffset == b.TimeOffset &&
         SameCurve(a.AnimationCurve, b.AnimationCurve);
}

bool SameMuscles(const std::vector<std::optional<RagdollPose::LimbPose>>& a,
                 const std::vector<std::optional<RagdollPose::LimbPose>>& b) {
  return std::ranges::equal(a, b, [](const auto& one, const auto& other) {
    return one.has_value() == other.has_value() && (!one || SameMuscle(*one, *other));
  });
}

}  // namespace

// With a duration of 2 and a speed of 1, second 3 gives the curve time 1.5, which the default
// ping-pong curve folds back to 0.5, halfway between the two ends.
float RagdollPose::LimbPose::EvaluateAngle(float speedMultiplier, float randomOffset) const {
  constexpr float kLeastRandomInfluence = 0.01f;
  if (!Animated) return Angle;
  const float time = Time::Now() * speedMultiplier;
  const float curveTime = TimeOffset + time / AnimationDuration;
  if (RandomInfluence <= kLeastRandomInfluence) return Swing(curveTime);
  // The noise blends into the curve's time, not into the angle, so the result still lies on the
  // curve. An influence of 1 leaves noise alone.
  return Swing(Lerp(curveTime, PerlinNoise(randomOffset, time), RandomInfluence));
}

float RagdollPose::LimbPose::EvaluateAngleAt(float timeOverride) const {
  return Animated ? Swing(TimeOffset + timeOverride / AnimationDuration) : Angle;
}

float RagdollPose::LimbPose::Swing(float curveTime) const {
  return Lerp(StartAngle, EndAngle, AnimationCurve.Evaluate(curveTime));
}

// Limbs that are gone or have no index yet are skipped, so a build before AdoptLimbs comes out
// empty. If it throws, the previous dictionary stays in place.
void RagdollPose::BuildAngleDictionary() {
  std::vector<std::optional<LimbPose>> byLimb;
  for (const LimbPose& entry : Angles) {
    const LimbBehaviour* limb = entry.Limb.Get();
    if (!limb || limb->IndexInPerson < 0) continue;
    const size_t index = limb->IndexInPerson;
    byLimb.resize(Max(byLimb.size(), index + 1));
    if (byLimb[index])
      throw std::runtime_error(limb->object->Name() + " is listed twice in the pose " + Name);
    byLimb[index] = entry;
    // The copy may serve many people, so it must not point to the limb of one of them.
    byLimb[index]->Limb = nullptr;
  }

  // Those that nobody stands in any longer are dropped on the way.
  static auto& shared = *new std::vector<std::weak_ptr<const AngleDictionary>>;
  std::erase_if(shared, [](const std::weak_ptr<const AngleDictionary>& each) { return each.expired(); });
  for (const std::weak_ptr<const AngleDictionary>& each : shared) {
    // Locking keeps the dictionary alive during the comparison, even if its last user lets go of
    // it.
    if (std::shared_ptr<const AngleDictionary> same = each.lock();
        same && SameMuscles(same->byLimb, byLimb)) {
      angleDictionary = std::move(same);
      return;
    }
  }
  angleDictionary = std::make_shared<const AngleDictionary>(std::move(byLimb));
  shared.push_back(angleDictionary);
}

// A limb without an index has a negative one, which turns into a huge unsigned number and fails
// the bounds check. The pointer stays good only while the dictionary lives, so don't keep it
// across a rebuild.
const RagdollPose::LimbPose* RagdollPose::Find(const LimbBehaviour& limb) const {
  const size_t index = limb.IndexInPerson;
  if (!angleDictionary || index >= angleDictionary->byLimb.size()) return nullptr;
  const std::optional<LimbPose>& entry = angleDictionary->byLimb[index];
  return entry ? &*entry : nullptr;
}

}  // namespace game
