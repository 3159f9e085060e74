/*
 * Gives menu buttons their actions: quitting, opening an address or a local path, and showing a
 * prepared dialog. The methods listed under Operations are thin calls into the engine and the
 * dialog manager. ShowDialog holds the only real logic, and it also runs by itself on the first
 * frame when ShouldShowOnStart is set.
 */
#include "frontend/shell/menu_buttons.h"

#include "core/utils/links.h"
#include "engine/engine.h"
#include "engine/platform/host.h"
#include "engine/platform/process.h"
#include "engine/reflect/describe.h"
#include "engine/render/text/utf8.h"
#include "frontend/localization/localization.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/dialogs/ui_sound.h"

namespace game {

COMPONENT(ApplicationQuitButtonBehaviour) { type.Operations(METHODS(Quit)); }

void ApplicationQuitButtonBehaviour::Quit() { RequestQuit(); }

COMPONENT(URLOpenBehaviour) { type.Operations(METHODS(OpenURL, OpenLocal)); }

void URLOpenBehaviour::OpenURL(const std::string& url) { Utils::OpenURL(url); }

void URLOpenBehaviour::OpenLocal(const std::string& path) { OpenPath(host::WorkingFolder().string() + path); }

COMPONENT(ShowDialogBehaviour) {
  type.Authored(FIELDS(ShouldShowOnStart, Width, Height, Title, Message, PlayErrorSound, PlayWarningSound));
  type.Operations(METHODS(ShowDialog));
}

void ShowDialogBehaviour::OnFirstFrame() {
  if (ShouldShowOnStart) ShowDialog();
}

void ShowDialogBehaviour::ShowDialog() {
  // An inactive object shows no dialog, even when a button calls this directly.
  if (!object->IsActive()) return;
  std::string text;
  // A blank title drops the bold line and the gap below it, so the message then starts at the top.
  if (!utf8::IsBlank(Title)) text = "<b>" + Translated(Title) + "</b>\n\n";
  if (!utf8::IsBlank(Message)) text += Translated(Message);

  const Ref<DialogBox> dialog = DialogBoxManager::Notification(text);
  // The sizes are applied to the finished dialog; one that is not Active leaves the dialog's own
  // size alone.
  if (Width.Active) dialog->SetWidth(Width.Value);
  if (Height.Active) dialog->SetHeight(Height.Value);
  if (PlayErrorSound) UISoundBehaviour::Main->Error();
  if (PlayWarningSound) UISoundBehaviour::Main->Warning();
}

COMPONENT(BugReportFormBehaviour) {}
COMPONENT(DiscordLinkButtonBehaviour) {}

}  // namespace game
