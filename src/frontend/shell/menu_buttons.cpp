#include "frontend/shell/menu_buttons.h"

#include "engine/engine.h"
#include "engine/platform/host.h"
#include "engine/platform/process.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(ApplicationQuitButtonBehaviour) { type.Operations(METHODS(Quit)); }

void ApplicationQuitButtonBehaviour::Quit() { RequestQuit(); }

COMPONENT(URLOpenBehaviour) { type.Operations(METHODS(OpenURL, OpenLocal)); }

void URLOpenBehaviour::OpenURL(const std::string& url) { OpenLink(url); }

void URLOpenBehaviour::OpenLocal(const std::string& path) { OpenPath(host::WorkingFolder().string() + path); }

COMPONENT(ShowDialogBehaviour) {
  type.Authored(FIELDS(ShouldShowOnStart, Width, Height, Title, Message, PlayErrorSound, PlayWarningSound));
  type.Operations(METHODS(ShowDialog));
}

void ShowDialogBehaviour::OnFirstFrame() {
  if (ShouldShowOnStart) ShowDialog();
}

void ShowDialogBehaviour::ShowDialog() {}

COMPONENT(BugReportFormBehaviour) {}
COMPONENT(DiscordLinkButtonBehaviour) {}

}  // namespace game
