/*
 * Steers people by writing movement fields straight into them. `SetTargets` finds the person at
 * the root of each body and shows the buttons, the move methods write to the whole list, and a
 * change of selection ends control and hides the buttons. Targets are tested before each write
 * because a person can vanish while listed.
 */
#include "frontend/mobile/living_joystick_controller.h"

#include "bodies/active/active_human.h"
#include "core/physical/physical_behaviour.h"
#include "engine/reflect/describe.h"
#include "frontend/mobile/joystick.h"
#include "interaction/selection/selection_controller.h"

namespace game {

COMPONENT(LivingJoystickController) {
  type.Authored(FIELDS(Container));
  type.Runtime(FIELDS(Targets));
  type.Operations(METHODS(MoveToRight, MoveToLeft, ResetOverwriteAnimation));
}

void LivingJoystickController::OnCreate() {
  Instance = this;
  ShowContainer(false);
}

void LivingJoystickController::OnFirstFrame() {
  if (!SelectionController::Main) return;
  SelectionController::Main->SelectionChanged.Add(this, [this] {
    // Control must be taken back before `RemoveTargets`, which empties the list this loop walks.
    for (Ref<ActiveHumanBehaviour> target : Targets)
      if (target) target->Control = false;
    RemoveTargets();
  });
}

void LivingJoystickController::ShowContainer(bool show) {
  if (Container) Container->SetActive(show);
}

void LivingJoystickController::SetTargets(const std::vector<Ref<PhysicalBehaviour>>& bodies) {
  Targets.clear();
  // Two limbs of one person list that person twice. The writes only assign fixed values, so the
  // repeat changes nothing.
  for (const Ref<PhysicalBehaviour>& body : bodies)
    if (body)
      if (const auto human = body->object->Root()->GetComponent<ActiveHumanBehaviour>())
        Targets.push_back(human);
  ShowContainer(!Targets.empty());
  CloseCatalogSlide();
}

void LivingJoystickController::RemoveTargets() {
  Targets.clear();
  ShowContainer(false);
}

void LivingJoystickController::MoveToRight() {
  // The flags of the other direction are cleared in the same step, so changing sides needs no
  // reset in between.
  for (Ref<ActiveHumanBehaviour> target : Targets)
    if (target) target->runDir = 1, target->cD = true, target->cA = target->cW = false;
}

void LivingJoystickController::MoveToLeft() {
  for (Ref<ActiveHumanBehaviour> target : Targets)
    if (target) target->runDir = -1, target->cA = true, target->cD = target->cW = false;
}

void LivingJoystickController::ResetOverwriteAnimation() {
  for (Ref<ActiveHumanBehaviour> target : Targets)
    if (target) target->runDir = 0, target->cA = target->cD = target->cW = false;
}

}  // namespace game
