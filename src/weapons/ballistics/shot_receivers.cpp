/*
 * Handles shot messages in two ways: one component sends each shot on unchanged to a list of
 * objects, the other turns its damage into text for the player. Both are reached through the
 * handler that their registration binds to the message.
 */
#include "weapons/ballistics/shot_receivers.h"

#include <cmath>

#include "core/messages.h"
#include "engine/base/numbers.h"
#include "engine/reflect/describe.h"
#include "engine/render/text/world_text.h"
#include "interaction/dialogs/notifications.h"
#include "machines/displays/display.h"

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

void DebugTargetDamageMeter::OnCreate() { display = object->GetComponent<DisplayBehaviour>(); }

// Damage of 12.3456 becomes 12345.6, then 12346, and is shown as 12.346.
void DebugTargetDamageMeter::Shot(const game::Shot& shot) {
  // To a thousandth, ties to even, in the shortest text: a printed precision would cut large ones short.
  const std::string text = FormatFloat(static_cast<float>(std::nearbyint(shot.damage * 1000.0) / 1000));
  // The display is optional; the notification below appears either way.
  if (display) {
    display->Value = text;
    if (display->TextMesh) display->TextMesh->SetText(text);
  }
  NotificationControllerBehaviour::Show(text);
}

}  // namespace game
