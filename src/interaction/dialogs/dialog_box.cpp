/*
 * Creates dialog boxes and runs them until they close. DialogBoxManager instantiates the prefab
 * and fills in the title, buttons and fields; the box turns these into controls only on its first
 * frame, so its maker can still change them until then. Each box counts itself as open from that
 * frame until it is destroyed.
 */
#include "interaction/dialogs/dialog_box.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/reflect/describe.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/text.h"
#include "frontend/localization/localization.h"
#include "frontend/settings/trigger_editor.h"
#include "interaction/dialogs/ui_sound.h"
#include "machines/signals/key_trigger_editor.h"

namespace game {

COMPONENT(DialogBox) {
  type.Authored(
      FIELDS(Panel, TextMesh, InputField, KeyField, DialogButtonHolder, ButtonPrefab, MainButtonPrefab));
  type.Runtime(FIELDS(Title, Buttons, ShowTextBox, ShowKeyBox));
  type.Operations(METHODS(Close, Dismiss));
}

void DialogBox::OnFirstFrame() {
  InputField->object->SetActive(ShowTextBox);
  // Only now, so that the text its maker put in is selected and typing replaces it.
  if (ShowTextBox) InputField->Select();
  KeyField->SetActive(ShowKeyBox);
  SetTitle(Title);
  // The first button with an action is the main one: of "Cancel" without an action and "Save" with
  // one, it is "Save". If no button has an action, none is main.
  const auto main = std::ranges::find_if(Buttons, [](const DialogButton& b) { return !b.Actions.empty(); });
  for (auto button = Buttons.begin(); button != Buttons.end(); ++button) AddButton(*button, button == main);
  UISoundBehaviour::Refresh();
  ++OpenDialogboxCount;
  // A box destroyed before its first frame never raised the count, and so must not lower it.
  counted = true;
}

void DialogBox::OnDestroy() {
  if (counted) --OpenDialogboxCount;
}

void DialogBox::AddButton(const DialogButton& definition, bool isMain) {
  const Ref<GameObject> made = Instantiate(isMain ? MainButtonPrefab : ButtonPrefab, DialogButtonHolder);
  made->GetComponentInChildren<Text>()->SetText(Translated(definition.Label));
  const Ref<Button> button = made->GetComponent<Button>();
  // The actions are added ahead of Close, as they may still read the box, for instance its entered
  // text.
  for (const DialogButton::Action& action : definition.Actions) button->onClick.Add(this, action);
  if (definition.ClosesDialogBox) button->onClick.Add(this, &DialogBox::Close);
  // Submitting the text field raises the main button's own click, so it runs the same actions and
  // closes the box under the same rule.
  if (isMain) InputField->onSubmit.Add(button, [button] { button->onClick(); });
}

// Works only if some button merely closes the box. When each button carries an action, the user
// has to choose one.
void DialogBox::Dismiss() {
  const auto onlyCloses = [](const DialogButton& b) { return b.ClosesDialogBox && b.Actions.empty(); };
  if (std::ranges::any_of(Buttons, onlyCloses)) Close();
}

void DialogBox::SetTitle(std::string title) {
  // Title keeps the untranslated text and only the label gets the translation. OnFirstFrame shows
  // Title again, so text put straight into the label before then would be lost.
  Title = std::move(title);
  TextMesh->SetText(Translated(Title));
}

void DialogBox::SetHeight(float height) {
  Panel->object->GetComponent<LayoutElement>()->SetMinSize({0, height});
}

void DialogBox::SetWidth(float width) { Panel->SetWidth(width); }

// Empty when the box has no text field, so callers can read it without checking.
std::string DialogBox::EnteredText() const { return ShowTextBox ? InputField->GetText() : ""; }

Key DialogBox::InputKey() const {
  const Ref<KeyTriggerEditor> editor = ShowKeyBox ? KeyField->GetComponent<KeyTriggerEditor>() : nullptr;
  return editor ? editor->SetKey : Key::None;
}

void DialogBox::SetEnteredText(std::string_view text) {
  // The flag has to be set first, as TextEntry does. Calling this on another kind of box throws.
  if (!ShowTextBox) throw std::logic_error("Attempt to set Entered Text in an invalid dialog box");
  InputField->SetText(text);
}

COMPONENT(DialogBoxManager) { type.Authored(FIELDS(DialogPrefab)); }

Ref<DialogBox> DialogBoxManager::Dialog(std::string title, std::vector<DialogButton> buttons) {
  const Ref<DialogBox> dialog = Instantiate(Main->DialogPrefab, Main->object)->GetComponent<DialogBox>();
  dialog->Title = std::move(title);
  dialog->Buttons = std::move(buttons);
  return dialog;
}

Ref<DialogBox> DialogBoxManager::Notification(std::string message) {
  // The button has no action, so it is made from the ordinary prefab and is not bound to
  // submitting.
  return Dialog(std::move(message), {DialogButton("OK")});
}

Ref<DialogBox> DialogBoxManager::TextEntry(std::string title, std::string_view placeholder,
                                           std::vector<DialogButton> buttons) {
  const Ref<DialogBox> dialog = Dialog(std::move(title), std::move(buttons));
  // Has to be set before the first frame, which reads it to decide whether the field is shown and
  // selected.
  dialog->ShowTextBox = true;
  dialog->InputField->placeholder->SetText(Translated(placeholder));
  return dialog;
}

Ref<DialogBox> DialogBoxManager::KeyEntry(std::string title, Key initialKey,
                                          std::vector<DialogButton> buttons) {
  const Ref<DialogBox> dialog = Dialog(std::move(title), std::move(buttons));
  dialog->ShowKeyBox = true;
  const Ref<KeyTriggerEditor> editor = dialog->KeyField->GetComponent<KeyTriggerEditor>();
  // The key and the edit flag are in place before OnFirstFrame activates the field.
  editor->SetKey = initialKey;
  editor->EditOnShow = true;
  return dialog;
}

COMPONENT(InvokeOnEscape) { type.Authored(FIELDS(OnEscapePress)); }

void InvokeOnEscape::OnFrame() {
  // Escape is ignored while a trigger is being edited, so that a press meant for the editor does
  // not also fire this event.
  if (input::Pressed(Key::Escape) && !TriggerEditorBehaviour::IsBeingEdited) OnEscapePress();
}

}  // namespace game
