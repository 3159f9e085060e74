/*
 * Answers where a lodged blade went in, which way it points and how deep it sits. The entry point
 * is kept in the victim's space, so GetPoint follows the victim as it moves.
 */
#include "core/physical/stabbing.h"

#include "core/physical/physical_behaviour.h"
#include "engine/physics/joint.h"
#include "engine/reflect/describe.h"

namespace game {

STRUCT(SharpAxis) {
  type.Saved(FIELDS(Axis, LowerLimit, UpperLimit, LooseUpperLimit, LooseLowerLimit));
  type.AsArray();
}
STRUCT(Stabbing) { type.Saved(FIELDS(stabber, victim, normal, point)); }

Vec2 Penetration::GetDirection() const { return Joint ? FromAngle(Joint->Angle()) : Vec2{}; }

Vec2 Penetration::GetPoint() const { return Victim->object->TransformPoint(CurrentConnectedAnchor); }

float Penetration::GetCurrentDepth() const {
  if (!Joint || !Victim || !(Axis.LooseLowerLimit || Axis.LooseUpperLimit)) return 0;
  if (Axis.LooseLowerLimit && Axis.LooseUpperLimit) return Joint->JointTranslation();

  const GameObject& blade = *Joint->object;
  // For axis (0, 1), upper limit 2, an unturned blade at the origin and entry at (0, 1.5), the tip
  // is (0, 2) and the depth 0.5.
  const float tip = Axis.LooseLowerLimit ? Axis.LowerLimit : Axis.UpperLimit;
  return Distance(GetPoint(), blade.Position() + blade.TransformDirection(Axis.Axis) * tip);
}

}  // namespace game
