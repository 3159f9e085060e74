/*
 * Carries a mechanism's coordinate through one step: clear the sums, shape the gathered force,
 * then average the motion and apply limits, drag and drive. The methods share the runtime fields,
 * which the caller fills between calls, so order matters: clearing late loses the sums, and
 * averaging twice divides twice.
 */
#include "machines/linkage/mechanism.h"

#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "frontend/settings/setting_marks.h"

namespace game {

using namespace Harrowick::Linkage;

ENUM(Harrowick::Linkage::Link::Axis, Local_X, Local_Y, Rotation, World_X, World_Y);

STRUCT(Harrowick::Linkage::Link) { type.Authored(FIELDS(rigidBody, axis, leverage)); }

STRUCT(Harrowick::Linkage::Mechanism) {
  type.Authored(FIELDS(name, drag, externalForceModifier, minimumLimit, minimumLimitStiffness, maximumLimit,
                       maximumLimitStiffness, nudge, tension, drive, clutch, links));
  type.Runtime(FIELDS(contributors, mass, force, speed, displacement));
  type.Mark("drag", TooltipAttribute{"Increase to make the mechanism stiffer and quicker to settle."});
  type.Mark("externalForceModifier",
            TooltipAttribute{"Values below 1.0 will make the mechanism more stable under opposing loads."});
  for (const char* stiffness : {"minimumLimitStiffness", "maximumLimitStiffness"})
    type.Mark(stiffness,
              TooltipAttribute{"Larger values can lead to instability if the mechanism is heavily loaded."});
  type.Mark("nudge", TooltipAttribute{"A one-shot impulse. Resets to 0 automatically each update."});
  type.Mark("tension", TooltipAttribute{"A continuous tensioning force pushing the mechanism."});
  type.Mark("drive", TooltipAttribute{"The target speed of the mechanism."});
  type.Mark("clutch", TooltipAttribute{"The degree to which the drive is engaged."});
}

STRUCT(Harrowick::Linkage::Limit) { type.Authored(FIELDS(min, max)); }

}  // namespace game

namespace game::Harrowick::Linkage {

void Mechanism::PreUpdate() {
  contributors = 0;
  mass = 0;
  force = 0;
  speed = 0;
  displacement = 0;
}

void Mechanism::ScaleForceApplyNudgeAndTension() {
  // Only the gathered force is scaled. Force 10, modifier 0.5, nudge 2 and tension 1 give 8.
  force = force * externalForceModifier + nudge + tension;
  nudge = 0;
}

void Mechanism::AverageSpeedDisplacementApplyDragLimitsAndDrive() {
  // No link reaches it: there is nothing to average, and no body reads it.
  if (contributors == 0) return;
  speed /= static_cast<float>(contributors);
  displacement /= static_cast<float>(contributors);
  // One limit may be 0 while the other is not: 0 and 5 still bound the coordinate.
  if (minimumLimit != 0 || maximumLimit != 0) {
    if (displacement < minimumLimit) {
      // Clamping the stiffness keeps the correction from passing the limit. At -3 with limit -2
      // and stiffness 0.5 it moves to -2.5. Only speed heading further out is stopped; speed back
      // inwards is kept.
      displacement += (minimumLimit - displacement) * Clamp01(minimumLimitStiffness);
      if (speed <= 0) speed = 0;
    }
    if (displacement > maximumLimit) {
      displacement += (maximumLimit - displacement) * Clamp01(maximumLimitStiffness);
      if (speed >= 0) speed = 0;
    }
  }
  speed *= 1 - drag * Time::kStep;
  // Comes after drag, so a clutch of 1 gives exactly the drive speed whatever the drag. Speed 4,
  // drive 10 and clutch 0.25 give 5.5. It also follows the limits, so an engaged drive can restore
  // speed that they stopped.
  speed += (drive - speed) * Clamp01(clutch);
}

}  // namespace game::Harrowick::Linkage
