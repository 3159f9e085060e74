/*
 * Opens dialogs for a number, a line of text or a colour and applies the answer to the selection.
 * AskForFloat and AskForText both go through AskForLine, which picks the targets when the dialog
 * opens and calls the applier for each when "Apply" is pressed. AskForColour uses the one shared
 * picker instead and remembers objects rather than components.
 */
#include "core/utils/dialogs.h"

#include <cmath>

#include "engine/base/numbers.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "frontend/localization/localization.h"
#include "interaction/dialogs/colour_picker.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/dialogs/notifications.h"
#include "interaction/dialogs/ui_sound.h"
#include "interaction/selection/selection_controller.h"

namespace game::Utils {
namespace detail {
namespace {

std::vector<Ref<GameObject>> SelectedObjects() { return SelectionController::Main->LiveSceneObjects(); }

/// One from each selected object that has it.
std::vector<Ref<Component>> SelectedOfExactType(const TypeInfo& type) {
  // The lookup can also yield derived classes, so the type is compared by address. The break keeps
  // one component per object, even if it has several.
  std::vector<Ref<Component>> found;
  for (Ref<GameObject> object : SelectedObjects()) {
    for (Ref<Component> component : object->GetComponents(type)) {
      if (&component->GetType() != &type) continue;
      found.push_back(component);
      break;
    }
  }
  return found;
}

void AskForLine(InputContentType content, std::string_view initial, const Component& caller,
                const TypeInfo& type, Applier<std::string> apply, std::string_view title,
                std::string_view placeholder) {
  const bool several = SelectedObjects().size() > 1;
  // When several selected objects each ask for the same dialog, only the call from the first gets
  // past this line, so one dialog opens instead of a stack of them.
  if (several && !IsFirstOfTypeInSelection(caller, type)) return;
  // With at most one object selected the target is the caller itself, whether or not it is
  // selected.
  const auto targets = several ? SelectedOfExactType(type) : std::vector<Ref<Component>>{caller};

  const Ref<DialogBox> dialog = DialogBoxManager::TextEntry(std::string(title), placeholder, {});
  // Captures copies, because it runs long after this function has returned. Targets destroyed in
  // the meantime are skipped, and the text is read at the moment of the click.
  const auto applyToAll = [=] {
    for (Ref<Component> target : targets)
      if (target) apply(*target, dialog->EnteredText());
  };
  dialog->Buttons = {{"Apply", true, applyToAll}, {"Cancel"}};
  dialog->InputField->contentType = content;
  dialog->SetEnteredText(initial);
}

}  // namespace

bool IsFirstOfTypeInSelection(const Component& component, const TypeInfo& type) {
  const std::vector<Ref<Component>> found = SelectedOfExactType(type);
  // Compares objects, not components, so any component on the first object passes. An empty
  // selection gives false.
  return !found.empty() && found.front()->object == component.object;
}

void AskForFloat(float initial, const Component& caller, const TypeInfo& type, Applier<float> apply,
                 std::string_view title, std::string_view placeholder) {
  // Wraps the float applier as a text applier, so parsing waits until "Apply" is pressed. Text
  // that is no number, or not a finite one, leaves the target unchanged.
  const auto parse = [apply](Component& target, const std::string& text) {
    if (const std::optional<float> number = ParseFloat(text); number && std::isfinite(*number)) {
      apply(target, *number);
    } else {
      UISoundBehaviour::Main->Warning();
      NotificationControllerBehaviour::Show("Invalid decimal input");
    }
  };
  AskForLine(InputContentType::Decimal, FormatFloat(initial), caller, type, parse, title, placeholder);
}

void AskForText(std::string_view initial, const Component& caller, const TypeInfo& type,
                Applier<std::string> apply, std::string_view title, std::string_view placeholder) {
  AskForLine(InputContentType::Standard, initial, caller, type, std::move(apply), title, placeholder);
}

void AskForColour(Color initial, const TypeInfo& type, Applier<Color> apply, std::string_view title,
                  std::string_view description) {
  ColorpickerDialogBehaviour& picker = *ColorpickerDialogBehaviour::Instance;
  picker.Title->SetText(Translated(title));
  picker.Description->SetText(Translated(description));
  picker.Open(initial);
  picker.OnCancel.Clear();
  // The picker is shared, so handlers left by an earlier caller would otherwise receive this
  // colour too.
  picker.OnApply.Clear();
  // The objects are fixed now but their components are looked up on applying, so one removed in
  // between is skipped. The type is held by reference and must outlive the picker's use.
  picker.OnApply.Add(&picker, [objects = SelectedObjects(), &type, apply](Color colour) {
    for (Ref<GameObject> object : objects) {
      if (const Ref<Component> target = object ? object->GetComponent(type) : nullptr) apply(*target, colour);
    }
  });
}

}  // namespace detail

void OpenConfirmActionDialog(std::function<void()> confirm, std::string_view text) {
  DialogBoxManager::Dialog(std::string(text), {{"Clear", true, std::move(confirm)}, {"Cancel"}});
}

}  // namespace game::Utils
