/*
 * Sums the contact impulses that reach one coupled body and keeps the pose its displacement is
 * measured from. Collision messages add to both sums as they arrive, and nothing here clears them,
 * so the reader of the sums must zero them. A move by hand only raises a flag; the reference
 * changes when `RebaseIfMoved` is next called.
 */
#include "machines/linkage/linked_body.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "state/skip_serialisation.h"

namespace game {

COMPONENT(Harrowick::Linkage::LinkedBody_NoManualAdd::LinkedBody) {
  // The solver attaches it afresh to every copy.
  type.Mark(SkipSerialisationAttribute{});
  type.Runtime(FIELDS(joints, rigid, summedForce, summedTorque, lockX, mechanismX, leverageX, lockY,
                      mechanismY, leverageY, lockR, mechanismR, leverageR, referenceAngle, trackedAngle,
                      referencePos, mechX, mechY, forcesApplied, forcesRedistributed, linkedAxes));
  type.Receives<msg::OnCollisionEnter2D>(&Self::OnCollisionEnter2D);
  type.Receives<msg::OnCollisionStay2D>(&Self::OnCollisionStay2D);
}

}  // namespace game

namespace game::Harrowick::Linkage {
namespace {

/// Solved impulses beyond this are the solver's overflow, not a load.
constexpr float kLargestImpulse = 1000;

// A bad value counts as no impulse instead of being clamped: 1000 passes, 1001 gives 0.
float Sane(float impulse) {
  return std::isfinite(impulse) && std::abs(impulse) <= kLargestImpulse ? impulse : 0;
}

}  // namespace

using LinkedBody = LinkedBody_NoManualAdd::LinkedBody;

void LinkedBody::OnCreate() { Validate(); }

void LinkedBody::Validate() {
  rigid = object->GetComponent<Rigidbody>();
  // Emptied first, so that a repeated call doesn't list a joint twice.
  joints.clear();
  for (const Ref<Joint>& joint : object->GetComponents<Joint>()) joints.push_back(joint);
}

void LinkedBody::UpdateMechanismAxes() {
  mechY = Rotated(Vec2{0, 1}, rigid->Rotation());
  // `mechY` turned a quarter clockwise: (-1, 0) gives (0, 1).
  mechX = {mechY.y, -mechY.x};
}

void LinkedBody::TransferConstraints(int mask) {
  Rigidbody& body = *rigid;
  // Read before the flags are cleared below. Locks are only ever set here, so a second call, which
  // finds the axes already freed, keeps them.
  if ((mask & kFreezeX) && body.FreezeX()) lockX = true;
  if ((mask & kFreezeY) && body.FreezeY()) lockY = true;
  if ((mask & kFreezeRotation) && body.FreezeRotation()) lockR = true;
  if (mask & kFreezeX) body.SetFreezeX(false);
  if (mask & kFreezeY) body.SetFreezeY(false);
  if (mask & kFreezeRotation) body.SetFreezeRotation(false);
}

void LinkedBody::SumForcesAndTorques(const Collision& collision) {
  if (!rigid) return;
  // Contacts beyond the buffer's 20 are left out of the sums.
  const size_t count = std::min(collision.contacts.size(), contactCache.size());
  std::copy_n(collision.contacts.begin(), count, contactCache.begin());
  const Vec2 position = rigid->Position();
  for (size_t i = 0; i < count; ++i) {
    const ContactPoint& contact = contactCache[i];
    const Vec2 normal = contact.normal;
    // The tangent is the normal turned clockwise. Normal (0, 1) with impulses 2 and 3 gives (3,
    // 2).
    const Vec2 impulse =
        normal * Sane(contact.normalImpulse) + Vec2{normal.y, -normal.x} * Sane(contact.tangentImpulse);
    summedForce += impulse;
    summedTorque += Cross(contact.point - position, impulse);
  }
}

void LinkedBody::OnMoved() { moved = true; }

void LinkedBody::RebaseIfMoved() {
  // Pasting, loading, resizing and moving by hand put the body somewhere new without the mechanism turning:
  // where it is now is where its coordinate starts again.
  if (!std::exchange(moved, false) || !rigid) return;
  referencePos = rigid->Position();
  // Both angles start equal, so the rotation counted from the reference is zero.
  referenceAngle = trackedAngle = rigid->Rotation() * kDegToRad;
  if (Has(linkedAxes, Link::Axis::Local_X) || Has(linkedAxes, Link::Axis::Local_Y)) UpdateMechanismAxes();
}

}  // namespace game::Harrowick::Linkage
