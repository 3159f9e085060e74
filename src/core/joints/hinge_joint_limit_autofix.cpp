/*
 * On a mirrored object, turns the limits of hinges and sliders around and reattaches fixed joints,
 * once, on the first frame.
 */
#include "core/joints/hinge_joint_limit_autofix.h"

#include "engine/physics/joint.h"
#include "engine/reflect/describe.h"

namespace game {
namespace {

template <class LimitedJoint>
void MirrorLimits(const GameObject& root) {
  // Negating also swaps the ends, which keeps min below max: -30 to 90 becomes -90 to 30.
  for (Ref<LimitedJoint> joint : root.GetComponentsInChildren<LimitedJoint>())
    if (joint->UseLimits()) joint->SetLimits({-joint->Limits().max, -joint->Limits().min});
}

}  // namespace

COMPONENT(HingeJointLimitAutofixBehaviour) { type.Saved(FIELDS(IsFlipped)); }

void HingeJointLimitAutofixBehaviour::OnFirstFrame() {
  // A width of zero counts as mirrored too.
  IsFlipped = object->LocalScale().x <= 0;
  if (!IsFlipped) return;
  FixHinges();
  FixSlider();
  FixedFixed();
}

void HingeJointLimitAutofixBehaviour::FixHinges() { MirrorLimits<HingeJoint>(*object); }
void HingeJointLimitAutofixBehaviour::FixSlider() { MirrorLimits<SliderJoint>(*object); }

void HingeJointLimitAutofixBehaviour::FixedFixed() {
  for (Ref<FixedJoint> joint : object->GetComponentsInChildren<FixedJoint>()) {
    const Ref<Rigidbody> connected = joint->ConnectedBody();
    // Detached first, so that setting the same body again is a change and not a repeat.
    joint->SetConnectedBody(nullptr);
    joint->SetConnectedBody(connected);
  }
}

}  // namespace game
