/*
 * Places on-screen panels and ties their life to the selection. The controller instantiates a
 * template at an anchor, the buttons hold the press and release actions given to them, and the
 * panel remembers the body it drives. When the selection changes, the panel first releases that
 * body, then destroys its scattered extras and itself.
 */
#include "frontend/mobile/joystick.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/reflect/describe.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "frontend/localization/localized_labels.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/selection/selection_controller.h"
#include "interaction/widgets/panel_animations.h"

namespace game {

COMPONENT(JoystickButton) {
  type.Authored(FIELDS(button, Icon, Label));
  type.Operations(METHODS(InvokeDown, InvokeUp));
}

void JoystickButton::AddTriggers(Action pressAction, Action releaseAction) {
  press = std::move(pressAction);
  release = std::move(releaseAction);
}

void JoystickButton::InvokeDown() {
  // Calling an empty `std::function` throws, so a button that was given no action does nothing
  // instead.
  if (press) press();
}

void JoystickButton::InvokeUp() {
  if (release) release();
}

COMPONENT(Joystick) {
  type.Authored(FIELDS(Buttons));
  type.Runtime(FIELDS(ButtonsReference, Target));
}

void Joystick::OnFirstFrame() {
  if (SelectionController::Main)
    SelectionController::Main->SelectionChanged.Add(this, &Joystick::OnSelectionChanged);
}

void Joystick::SetTarget(Ref<PhysicalBehaviour> target) {
  Target = target;
  CloseCatalogSlide();
}

void Joystick::OnSelectionChanged() {
  // A further selection change while destruction is pending must not release the body a second
  // time.
  if (object->IsBeingDestroyed()) return;
  if (Target) SendRequired<msg::Control>(Target->object, false);
  for (Ref<GameObject> extra : ButtonsReference)
    if (extra) Destroy(extra);
  Destroy(object);
}

COMPONENT(JoystickController) { type.Authored(FIELDS(Container)); }

Ref<GameObject> JoystickController::Create(const Asset<Prefab>& prefab, Vec2 anchor, Vec2 offset) const {
  const Ref<GameObject> made = Instantiate(prefab, Container ? Container : object);
  RectTransform& rectangle = RectTransform::Of(*made);
  // One point serves as both anchor corners, while the pivot stays the template's. With (1, 0) the
  // offset counts from the bottom right.
  rectangle.SetAnchor({anchor, anchor, rectangle.Anchor().pivot});
  rectangle.SetOffset(offset);
  return made;
}

Ref<Joystick> JoystickController::AddOrGetJoystick(const std::string& key, Ref<Joystick> joystick) {
  // `try_emplace` keeps an existing entry, so the first panel under a key wins and is returned
  // until `OnJoystickDestroyed` erases it.
  const auto [stored, added] = joysticks.try_emplace(key, joystick);
  return stored->second;
}

void JoystickController::OnJoystickDestroyed(const std::string& key, Ref<Joystick>) { joysticks.erase(key); }

void CloseCatalogSlide() {
  const Ref<CatalogBehaviour> catalog = CatalogBehaviour::Main;
  if (!catalog || !catalog->HidePanel) return;
  HidePanel& slide = *catalog->HidePanel;
  // A closed or still moving panel is left as it is, arrow included.
  if (!slide.isOpen || slide.IsPlaying()) return;
  slide.Play();
  // The arrow on the panel's edge turns with it, as when the player folds it.
  if (slide.Arrow)
    if (const Ref<RotateArrow> arrow = slide.Arrow->object->GetComponentInChildren<RotateArrow>())
      arrow->Play();
}

}  // namespace game
