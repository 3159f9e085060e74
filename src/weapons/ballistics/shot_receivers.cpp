#include "weapons/ballistics/shot_receivers.h"

#include <cmath>

#include "core/messages.h"
#include "engine/base/numbers.h"
#include "engine/reflect/describe.h"
#include "interaction/dialogs/notifications.h"

namespace game {

COMPONENT(ShotMessagePropagator) {
  type.Authored(FIELDS(Targets));
  type.Receives<msg::Shot>(&ShotMessagePropagator::Shot);
}

void ShotMessagePropagator::Shot(const game::Shot& shot) {
  for (Ref<GameObject> target : Targets)
    if (target) target->Send<msg::Shot>(shot);
}

COMPONENT(DebugTargetDamageMeter) { type.Receives<msg::Shot>(&DebugTargetDamageMeter::Shot); }

void DebugTargetDamageMeter::Shot(const game::Shot& shot) {
  // To a thousandth, ties to even, in the shortest text: a printed precision would cut large ones short.
  NotificationControllerBehaviour::Show(
      FormatFloat(static_cast<float>(std::nearbyint(shot.damage * 1000.0) / 1000)));
}

}  // namespace game
