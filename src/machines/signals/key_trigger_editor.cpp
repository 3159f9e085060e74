/*
 * Lets the user choose a key by pressing and releasing it. `StartWaiting` locks the button and
 * starts the `Wait` routine, which ends in `StopWaiting` whether a key was taken or the pointer
 * strayed. `isWaiting` spans the whole routine and guards against a second one.
 */
#include "machines/signals/key_trigger_editor.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/reflect/describe.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "frontend/localization/localization.h"
#include "interaction/input/input_system.h"

namespace game {
namespace {

bool AnyKeyHeld() {
  return std::ranges::any_of(AllKeys(), [](Key key) { return input::Held(key); });
}

Key FirstReleased() {
  const auto released = std::ranges::find_if(AllKeys(), [](Key key) { return input::Released(key); });
  // When several keys are let go in one frame, the earliest in the order of `AllKeys` wins.
  return released == AllKeys().end() ? Key::None : *released;
}

}  // namespace

COMPONENT(KeyTriggerEditor) {
  type.Authored(FIELDS(Text, EditOnShow));
  type.Runtime(FIELDS(SetKey));
  type.Operations(METHODS(StartWaiting));
}

void KeyTriggerEditor::OnCreate() { button = object->GetComponent<Button>(); }

void KeyTriggerEditor::OnFirstFrame() {
  ShowKey();
  if (EditOnShow) StartWaiting();
}

void KeyTriggerEditor::OnDestroy() {
  // A dialog closed while its field waits must not leave the pointer hidden.
  if (isWaiting) window::SetCursorVisible(true);
}

void KeyTriggerEditor::ShowKey() {
  if (Text) Text->SetText(KeyName(SetKey));
}

void KeyTriggerEditor::StartWaiting() {
  if (isWaiting) return;
  isWaiting = true;
  // Otherwise a click made as the answer could press the field again.
  if (button) button->SetInteractable(false);
  StartRoutine(Wait());
}

Routine KeyTriggerEditor::Wait() {
  const Key previous = SetKey;
  const Vec2 pointer = input::PointerPosition();
  const auto strayed = [pointer] { return Distance(input::PointerPosition(), pointer) > kCancelDistance; };
  if (Text) Text->SetText(Translated("Press any button..."));
  window::SetCursorVisible(false);

  // A key that is already down must come up first, or its release would be taken as the choice.
  co_await Until([] { return !AnyKeyHeld(); });
  // Not the release of the click that started the wait.
  co_await NextFrame();
  Key released = Key::None;
  co_await Until([&] {
    released = FirstReleased();
    return released != Key::None || strayed();
  });
  // Tested again, so straying wins over a key released in the same frame. Exactly 200 pixels is
  // not yet straying.
  if (!strayed()) {
    SetKey = released;
    ShowKey();
    // The button stays locked until the other keys of a combination are up as well.
    co_await Until([] { return !AnyKeyHeld(); });
  } else {
    SetKey = previous;
    ShowKey();
  }
  StopWaiting();
}

void KeyTriggerEditor::StopWaiting() {
  isWaiting = false;
  if (button) button->SetInteractable(true);
  window::SetCursorVisible(true);
  InputSystem::Save();
}

}  // namespace game
