#include "engine/physics/solver/joints.h"

#include "engine/scene/scene.h"

namespace engine::solver {
namespace {

bool IsOverloaded(const Joint& joint) {
  if (joint.breakForce <= 0 || joint.breakTorque <= 0) return true;
  return (joint.breakForce < kInfinity && Length(joint.ReactionForce()) > joint.breakForce) ||
         (joint.breakTorque < kInfinity && std::abs(joint.ReactionTorque()) > joint.breakTorque);
}

}  // namespace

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

}  // namespace engine::solver
