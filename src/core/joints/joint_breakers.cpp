/*
 * Breaks joints by lowering their break force and reacts when they give way. Burning lowers it
 * gradually, while a shot or a slice drops it below zero at once. The break itself arrives later
 * as OnJointBreak2D, on which the first two components remove themselves and the third plays a
 * sound and raises its event.
 */
#include "core/joints/joint_breakers.h"

#include "core/behaviours/random_sounds.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/joint.h"
#include "engine/reflect/describe.h"
#include "weapons/ballistics/shot.h"

namespace game {
namespace {

/// Breaks a joint in the next step, whatever its load.
constexpr float kSevered = -1;

}  // namespace

COMPONENT(BreakJointOnBurnBehaviour) {
  type.Authored(FIELDS(Joint));
  type.Receives<msg::OnJointBreak2D>(&BreakJointOnBurnBehaviour::OnJointBreak2D);
}

void BreakJointOnBurnBehaviour::OnCreate() {
  phys = object->GetComponent<PhysicalBehaviour>();
  initialThreshold = Joint->breakForce;
  // With 1 the strength runs out at a BurnProgress of 1, with 2 already at 0.5.
  randomOffset = static_cast<float>(Random::RangeInt(1, 3));
}

void BreakJointOnBurnBehaviour::OnFrame() {
  // A joint that was severed since the last step must not get its strength back.
  if (!Joint || Joint->breakForce <= kSevered) return;
  // A progress of 0.3 with an offset of 2 leaves 0.4 of the initial threshold.
  const float strength = Clamp01(1 - phys->BurnProgress * randomOffset);
  // Zero times infinity would be NaN, so zero is written directly. An infinite threshold stays
  // infinite until then.
  Joint->breakForce = strength > 0 ? strength * initialThreshold : 0;  // which may be infinite
}

void BreakJointOnBurnBehaviour::OnJointBreak2D(Ref<engine::Joint> broken) {
  if (broken == Joint) Destroy(this);
}

COMPONENT(BreakJointOnShotBehaviour) {
  type.Authored(FIELDS(Joint, Chance, ShotIntensityInfluence));
  type.Receives<msg::Shot>(&BreakJointOnShotBehaviour::Shot);
  type.Receives<msg::Slice>(&BreakJointOnShotBehaviour::Slice);
  type.Receives<msg::OnJointBreak2D>(&BreakJointOnShotBehaviour::OnJointBreak2D);
}

void BreakJointOnShotBehaviour::OnEnable() {
  if (!Joint) Joint = object->GetComponent<engine::Joint>();
}

void BreakJointOnShotBehaviour::Shot(const game::Shot& shot) {
  // With a Chance of 0.05 and an influence of 1, a damage of 0.2 breaks the joint in a quarter of
  // the cases.
  if (Random::Value() < Chance + shot.damage * ShotIntensityInfluence) Slice();
}

void BreakJointOnShotBehaviour::Slice() {
  if (Joint) Joint->breakForce = kSevered;
}

void BreakJointOnShotBehaviour::OnJointBreak2D(Ref<engine::Joint> broken) {
  if (broken == Joint) Destroy(this);
}

COMPONENT(JointBreakSoundBehaviour) {
  type.Authored(FIELDS(Joints, AudioSource, Clips, OnBreak));
  type.Receives<msg::OnJointBreak2D>(&JointBreakSoundBehaviour::OnJointBreak2D);
}

void JointBreakSoundBehaviour::OnJointBreak2D(Ref<Joint> broken) {
  // The message may concern a joint that is not listed here.
  if (!Contains(Joints, broken)) return;
  PlayRandomClip(Clips, AudioSource, object->GetComponent<PhysicalBehaviour>());
  OnBreak();
}

}  // namespace game
