/*
 * Turns one key into signals and shows the key and its purpose on the device. `OnFrame` polls the
 * key, sends the single pulses and records in `shouldSendContinuous` whether it is held. The
 * continuous signal leaves from a shared update event, which reads that flag. Both kinds of signal
 * raise `SignalHeat`, which cools in `OnFrame` and colours the lamp at the draw. Changes of key or
 * description go through setters that refresh the texts.
 */
#include "machines/signals/key_trigger.h"

#include <fmt/format.h>

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/activations.h"
#include "core/utils/dialogs.h"
#include "engine/input/input.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text/utf8.h"
#include "engine/render/text/world_text.h"
#include "frontend/localization/localized_format.h"
#include "frontend/settings/trigger_editor.h"
#include "interaction/context_menu/context_menu_options.h"
#include "interaction/dialogs/dialog_box.h"
#include "machines/signals/continuous_activation.h"

namespace game {

COMPONENT(KeyTriggerBehaviour) {
  type.Saved(FIELDS(KeyCode, DoubleTrigger, Description, SignalHeat, SignalCooldownSpeed));
  type.Authored(FIELDS(PhysicalBehaviour, LightGradient, ActiveLight, KeyLabel, DescriptionGizmo, OnKeyDown));
  type.Operations(METHODS(UpdateDisplay));
}

void KeyTriggerBehaviour::OnCreate() {
  // Continuous signals keep the pace of this event, not that of `OnFrame`, so the held state has
  // to be passed on in a field.
  ContinuousActivationBehaviour::Instance->OnContinuousUpdate.Add(this, [this] { SendContinuous(); });
}

void KeyTriggerBehaviour::OnFirstFrame() {
  AddContextMenuButton(this, {"changeKeyTrigger", "Change key", "Edit trigger key", [this] { AskForKey(); }});
  AddContextMenuButton(this, {"changeKeyTriggerDescription", "Set description", "Set key trigger description",
                              [this] { AskForDescription(); }});
  ContextMenuButton& mode = AddContextMenuButton(
      this,
      {"toggleKeyTriggerBehaviour", [this] { return DoubleTrigger ? "Single trigger" : "Double trigger"; },
       "Toggle trigger behaviour. Double trigger behaviour ensures one extra trigger when the key is "
       "released, in addition to it being pressed.",
       [this] { DoubleTrigger = !DoubleTrigger; }});
  mode.LabelWhenMultipleAreSelected = "Toggle key trigger behaviour";
  UpdateDisplay();
}

void KeyTriggerBehaviour::AskForKey() {
  const Ref<KeyTriggerBehaviour> trigger = this;
  // The dialog is made without buttons and gets them afterwards, because the action of "Apply"
  // needs the dialog itself to read the chosen key.
  const Ref<DialogBox> dialog = DialogBoxManager::KeyEntry(
      fmt::format("{}\n{}", Translated("Trigger key"), Translated("Click to edit")), KeyCode, {});
  dialog->Buttons = {DialogButton("Apply", true,
                                  [trigger, dialog] {
                                    // Either may have gone by the time the button is pressed.
                                    if (trigger && dialog) trigger->SetKey(dialog->InputKey());
                                  }),
                     DialogButton("Cancel")};
}

void KeyTriggerBehaviour::AskForDescription() {
  const std::string title = fmt::format("{}\n\"{}\"", Translated("Set description"),
                                        TranslatedFormat("Press {0} to...", KeyName(KeyCode)));
  Utils::OpenTextInputDialog(Description, this, &KeyTriggerBehaviour::SetDescription, title,
                             "move forward, toggle lights, etc.");
}

void KeyTriggerBehaviour::SetKey(Key key) {
  KeyCode = key;
  UpdateDisplay();
}

void KeyTriggerBehaviour::SetDescription(std::string description) {
  Description = std::move(description);
  UpdateDisplay();
}

void KeyTriggerBehaviour::UpdateDisplay() {
  const std::string keyName(KeyName(KeyCode));
  if (KeyLabel) KeyLabel->SetText(keyName);
  if (!DescriptionGizmo) return;
  // With the key F and the description "move forward" the line reads "Press F to move forward"; a
  // blank description leaves "Press F", and no key leaves nothing.
  if (KeyCode == Key::None)
    DescriptionGizmo->SetText("");
  else if (utf8::IsBlank(Description))
    DescriptionGizmo->SetText(TranslatedFormat("Press {0}", keyName));
  else
    DescriptionGizmo->SetText(TranslatedFormat("Press {0} to {1}", keyName, Description));
  DescriptionGizmo->object->SetRotation(0);
}

void KeyTriggerBehaviour::OnFrame() {
  // Cleared ahead of the early return, so that a key held while a dialog opens stops sending
  // instead of staying on. The lamp does not cool during such a return.
  shouldSendContinuous = false;
  if (DialogBox::IsAnyDialogboxOpen() || Global::ActiveUiBlock() || TriggerEditorBehaviour::IsBeingEdited)
    return;
  if (KeyCode != Key::None) {
    if (input::Pressed(KeyCode)) {
      Pulse();
      // Raised even when the component is disabled, since only the sending in `Pulse` depends on
      // `enabled`.
      OnKeyDown();
    }
    shouldSendContinuous = input::Held(KeyCode);
    if (DoubleTrigger && input::Released(KeyCode)) Pulse();
  }
  // At a speed of 1, a pulse that set the heat to 1 has cooled to 0.75 after a quarter of a
  // second.
  SignalHeat = Clamp(SignalHeat - Time::Delta() * SignalCooldownSpeed, 0.f, 1.f);
}

void KeyTriggerBehaviour::Pulse() {
  // Before the test of `enabled`, so the heat rises even when no signal goes out.
  SignalHeat = 1;
  if (enabled) Utils::SendAllChannelIsolatedActivation(*this);
}

void KeyTriggerBehaviour::SendContinuous() {
  if (!shouldSendContinuous || !enabled) return;
  // Holds the lamp at half heat or more while the key is down; `Max` lets the brighter flash of a
  // fresh pulse fade down to that level rather than cutting it short.
  SignalHeat = Max(SignalHeat, 0.5f);
  Utils::SendAllChannelContinuousIsolatedActivation(*this);
}

void KeyTriggerBehaviour::OnBeforeDraw() {
  if (ActiveLight) ActiveLight->color = LightGradient.Evaluate(SignalHeat);
  if (DescriptionGizmo && DescriptionGizmo->object->IsActiveSelf())
    DescriptionGizmo->object->SetLocalScale({1, 1});
}

void KeyTriggerBehaviour::OnEnable() {
  // Brings the texts up to date before the label is shown again.
  UpdateDisplay();
  if (KeyLabel) KeyLabel->enabled = true;
  if (ActiveLight) ActiveLight->enabled = true;
}

void KeyTriggerBehaviour::OnDisable() {
  if (KeyLabel) KeyLabel->enabled = false;
  if (ActiveLight) ActiveLight->enabled = false;
}

}  // namespace game
