/*
 * Runs one shared panel on which a note is picked and handed back to whoever opened it. Show
 * stores the starting note and a callback in static members, a click on a key replaces the note,
 * and ApplyClicked passes it to the callback. The keys don't know each other: each compares itself
 * with the shared selection every frame and tints itself to match.
 */
#include "machines/sound/piano.h"

#include "core/global.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "interaction/dialogs/dialog_box.h"

namespace game {
namespace {

constexpr Color kChosenTint{0, 1, 0, 1};

}  // namespace

COMPONENT(PianoDialogBox) { type.Operations(METHODS(ApplyClicked, CancelClicked)); }

void PianoDialogBox::OnFirstFrame() {
  Instance = this;
  object->SetActive(false);
}

void PianoDialogBox::OnDestroy() {
  // Hiding comes first, to give back the dialog count and the UI blocker if the panel is still
  // open. The callback and the note are static and would otherwise outlive the panel.
  Hide();
  currentCallback = nullptr;
  SelectedBellClip.reset();
}

void PianoDialogBox::Show(const BellClip& start, Callback apply) {
  SelectedBellClip = start;
  currentCallback = std::move(apply);
  // An open panel takes the new note and callback but is not counted twice. Without an instance
  // the test stops early and isOpen stays false, so a later Hide has nothing to undo.
  if (!Instance || std::exchange(isOpen, true)) return;
  Instance->object->SetActive(true);
  ++DialogBox::OpenDialogboxCount;
  if (Global::main) Global::main->AddUiBlocker();
}

void PianoDialogBox::Hide() {
  if (!std::exchange(isOpen, false)) return;
  if (Instance) Instance->object->SetActive(false);
  --DialogBox::OpenDialogboxCount;
  if (Global::main) Global::main->RemoveUiBlocker();
}

void PianoDialogBox::ApplyClicked() {
  // Taken first, since what it does may open the panel again.
  const Callback apply = currentCallback;
  if (apply && SelectedBellClip) apply(*SelectedBellClip);
  Hide();
}

COMPONENT(UiPianoKeyBehaviour) {
  type.Authored(FIELDS(Source, BellClip));
  type.Operations(METHODS(Click));
}

void UiPianoKeyBehaviour::OnFirstFrame() {
  button = object->GetComponentInChildren<Button>();
  if (const Ref<Text> label = object->GetComponentInChildren<Text>())
    label->SetText(BellClip.GetDisplayName(false));
  if (button) button->onClick.Add(this, [this] { Click(); });
}

void UiPianoKeyBehaviour::Click() {
  if (Source) Source->PlayOneShot(BellClip.Clip);
  PianoDialogBox::SelectedBellClip = BellClip;
}

void UiPianoKeyBehaviour::OnFrame() {
  if (!button) return;
  // Keys are matched by name, so two keys with the same name light up together.
  const bool chosen =
      PianoDialogBox::SelectedBellClip && PianoDialogBox::SelectedBellClip->Name == BellClip.Name;
  if (chosen == shownChosen) return;
  shownChosen = chosen;
  // Green under the pointer too, so that the choice shows where it was made.
  StateTints& tints = button->tints[0];
  // Must be saved before the green goes in. This point is reached just when the choice changes, so
  // the tints are still the authored ones, and a save always comes before the first restore.
  if (chosen) authored = tints;
  tints.normal = chosen ? kChosenTint : authored.normal;
  tints.hover = chosen ? kChosenTint : authored.hover;
  button->RefreshState();
}

}  // namespace game
