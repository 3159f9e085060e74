/*
 * Reads the workshop address from the store and runs a dialog that tags a contraption. The first
 * frame makes an entry for each available tag, and its toggle edits the `Tags` of `Contraption`,
 * which has to be set before a toggle is used. `blocking` records whether this dialog holds a UI
 * blocker, so that `Show`, `Hide` and `OnDestroy` add and remove it in pairs.
 */
#include "frontend/mods/workshop.h"

#include "core/global.h"
#include "engine/platform/store.h"
#include "engine/reflect/describe.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text.h"
#include "interaction/dialogs/notifications.h"
#include "state/contraptions/contraption.h"

namespace game {

std::string WorkshopSite() { return store::GetString(kWorkshopSiteKey); }

COMPONENT(WorkshopUploaderDialog) {
  type.Authored(FIELDS(AvailableTags, TagContainer, TagTemplate));
  type.Runtime(FIELDS(Contraption));
  type.Operations(METHODS(Show, Hide, Reset, Upload));
}

void WorkshopUploaderDialog::OnFirstFrame() {
  for (const std::string& tag : AvailableTags) {
    const Ref<GameObject> entry =
        Instantiate(TagTemplate, TagContainer ? TagContainer : Ref<GameObject>(object));
    entry->SetName(tag);
    if (const Ref<Text> label = entry->GetComponentInChildren<Text>()) label->SetText(tag);
    const Ref<Toggle> toggle = entry->GetComponentInChildren<Toggle>();
    // An entry without a toggle still shows its label but cannot set its tag.
    if (!toggle) continue;
    toggle->onValueChanged.Add(this, [this, tag](bool on) { SetTag(tag, on); });
    toggles.push_back(toggle);
  }
}

void WorkshopUploaderDialog::OnDestroy() {
  // A dialog destroyed while open would otherwise leave its blocker behind.
  if (blocking && Global::main) Global::main->RemoveUiBlocker();
}

void WorkshopUploaderDialog::SetTag(const std::string& tag, bool on) {
  if (!Contraption) {
    NotificationControllerBehaviour::Show("Error\nAttempt to manipulate nothing: null contraption");
    return Hide();
  }
  std::vector<std::string>& tags = Contraption->Tags;
  if (on)
    tags.push_back(tag);
  else
    std::erase(tags, tag);
}

void WorkshopUploaderDialog::Show() {
  object->SetActive(true);
  // `std::exchange` returns the old value, so a second `Show` in a row adds no second blocker that
  // one `Hide` would fail to remove.
  if (!std::exchange(blocking, true) && Global::main) Global::main->AddUiBlocker();
}

void WorkshopUploaderDialog::Hide() {
  object->SetActive(false);
  if (std::exchange(blocking, false) && Global::main) Global::main->RemoveUiBlocker();
}

void WorkshopUploaderDialog::Reset() {
  for (const Ref<Toggle> toggle : toggles) {
    if (toggle) toggle->SetIsOn(false);
  }
}

void WorkshopUploaderDialog::Upload() {
  // There is no workshop to send a contraption to.
  if (Contraption) return;
  NotificationControllerBehaviour::Show("Error\nAttempt to upload literally nothing: null contraption");
  Hide();
}

COMPONENT(SteamWarningDialog) { type.Authored(FIELDS(Delay, Width, Height, Title, Message)); }

void SteamWarningDialog::OnFirstFrame() {
  timer = 0;
  if (AlreadyShown) object->SetActive(false);
}

COMPONENT(ModWorkshopManager) {}
COMPONENT(SteamWorkshopDownloader) {}
COMPONENT(SteamWorkshopSync) {}

}  // namespace game
