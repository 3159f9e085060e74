/*
 * Lets two fingers work the held weapon: their spacing sets how often it is used, and a cancelled
 * first touch throws a melee weapon. Each frame `OnFrame` finds the held body, `AimStep` records
 * the touches and `UseStep` acts on them. The recorded positions, distance and direction last
 * until no finger is down.
 */
#include "frontend/mobile/weapon_attack_controller.h"

#include "core/global.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/activations.h"
#include "engine/input/input.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/ui/controls/slider.h"
#include "interaction/selection/selection_controller.h"
#include "interaction/tools/tool_behaviour.h"
#include "interaction/tools/tool_controller.h"
#include "machines/signals/activation_propagation.h"

namespace game {
namespace {

constexpr float kSmallestDistance = 0.00001f;

}  // namespace

COMPONENT(WeaponAttackController) { type.Authored(FIELDS(global, distanceSlider)); }

void WeaponAttackController::OnFirstFrame() {
  toolController = ToolControllerBehaviour::main;
  ShowSlider(false);
}

void WeaponAttackController::ShowSlider(bool show) {
  if (distanceSlider) distanceSlider->object->SetActive(show);
}

void WeaponAttackController::OnFrame() {
  // Hidden first and shown again only by `UseStep`, so each early return leaves the slider hidden.
  ShowSlider(false);
  if (!toolController || !toolController->CurrentTool) return;
  selected = toolController->CurrentTool->ActiveSingleSelected;
  if (!selected) return;
  if (input::Touches().empty()) {
    distance = 0;
    firstTouch = secondTouch = direction = {};
    firstTouchCancelled = false;
  }
  if (selected->object->Receives<msg::Use>()) AimStep(selected->rigidbody);
  // Tested again because the use set off above may have ended the body.
  if (selected && selected->IsMeleeWeapon) AimStep(selected->rigidbody);
}

void WeaponAttackController::AimStep(Ref<Rigidbody> rigidbody) {
  if (!input::IsTouchMode()) return;
  const std::span<const Touch> touches = input::Touches();
  if ((global && global->UILock()) || touches.empty()) return;
  firstTouch = touches[0].position;
  firstTouchCancelled = touches[0].phase == TouchPhase::Canceled;
  // The first finger is recorded even when alone, but only exactly two fingers lead to a use; a
  // third suspends it.
  if (touches.size() != 2) return;
  secondTouch = touches[1].position;
  UseStep(rigidbody);
}

bool WeaponAttackController::Due(float interval) {
  if (Time::Now() - lastUse < interval) return false;
  lastUse = Time::Now();
  return true;
}

void WeaponAttackController::UseStep(Ref<Rigidbody> rigidbody) {
  if (!rigidbody) return;
  ShowSlider(true);
  distance = Distance(firstTouch, secondTouch);
  // Fingers on the same spot would divide by zero, so they give no direction. From (100, 100) to
  // (400, 500) the distance is 500 and the direction (0.6, 0.8).
  direction = distance > kSmallestDistance ? (secondTouch - firstTouch) / distance : Vec2{};
  // Listeners go before `SetValue` below, so displaying the distance sets nothing off.
  if (distanceSlider) distanceSlider->onValueChanged.Clear();

  const Ref<GameObject> held = rigidbody->object;
  // A held object that does not receive `Shot` never gets to the timed uses; at most it is thrown.
  if (!held->Receives<msg::Shot>()) {
    const Ref<MeleeWeapon> melee = held->GetComponent<MeleeWeapon>();
    if (melee && firstTouchCancelled) {
      toolController->CurrentTool->OnDeselect();
      LogInfo("Canceled");
      melee->ThrowObject(1, direction);
    }
    return;
  }

  if (distanceSlider) distanceSlider->SetValue(distance);
  if (distance <= kLeastDistance) return;
  // The uses go to the live selected bodies, not to `rigidbody`; without a selection controller
  // none are sent.
  const SelectionController::Bodies users =
      SelectionController::Main ? SelectionController::Main->LiveObjects() : SelectionController::Bodies{};
  if (distance < kSlowDistance) {
    if (!Due(kSlowInterval)) return;
    for (const Ref<PhysicalBehaviour>& user : users) {
      if (!user) continue;
      const ActivationPropagation& signal =
          ActivationPropagation::FromUser(ActivationPropagation::Green, user->object);
      Utils::Activations::SendOnce(signal, *user);
      // The send before this can destroy the user, hence the second test.
      if (user) user->object->Broadcast<msg::Use>(signal);
    }
  } else if (distance < kFastDistance) {
    if (!Due(kMediumInterval)) return;
    for (const Ref<PhysicalBehaviour>& user : users)
      if (user)
        user->object->Broadcast<msg::Use>(
            ActivationPropagation::FromUser(ActivationPropagation::Green, user->object));
  } else {
    if (!Due(kFastInterval)) return;
    for (const Ref<PhysicalBehaviour>& user : users) {
      if (!user) continue;
      user->object->Broadcast<msg::Use>(
          ActivationPropagation::FromUser(ActivationPropagation::Green, user->object));
      // Only the widest spacing adds the continuous use, again after checking that the user
      // outlived the first message.
      if (user)
        BroadcastRequired<msg::UseContinuous>(
            user->object, ActivationPropagation::FromUser(ActivationPropagation::Green, user->object));
    }
  }
}

// ---- Throwing

COMPONENT(MeleeWeapon) { type.Runtime(FIELDS(physicalBehaviour)); }

void MeleeWeapon::OnFirstFrame() { physicalBehaviour = object->GetComponent<game::PhysicalBehaviour>(); }

void MeleeWeapon::ThrowObject(float power, Vec2 direction) {
  LogInfo("Thrown");
  object->SetRotation(AngleOf(direction));
  // An enabled joint would pull the object back toward its target, so it is switched off before
  // the impulse.
  if (const Ref<TargetJoint> hold = object->GetComponent<TargetJoint>()) hold->enabled = false;
  // The direction has length 1 or 0, so finger distance does not strengthen the throw, and a zero
  // direction gives no push.
  if (physicalBehaviour) physicalBehaviour->rigidbody->AddImpulse(direction * power);
}

}  // namespace game
