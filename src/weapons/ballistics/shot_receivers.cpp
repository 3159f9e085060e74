#include "weapons/ballistics/shot_receivers.h"

#include <cstdio>

#include "core/messages.h"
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
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", std::nearbyint(shot.damage * 1000.0) / 1000);
  NotificationControllerBehaviour::Show(text);
}

}  // namespace game
