/*
 * Switches between the pages of a menu by scaling them: the shown page gets scale 1 and the others
 * 0. Buttons and the Escape key both go through the static SetPage, which looks the name up in the
 * controller held in main. That makes OnCreate a precondition, since before it has run SetPage
 * does nothing.
 */
#include "frontend/shell/menu_controller.h"

#include "core/messages.h"
#include "engine/input/input.h"
#include "engine/reflect/describe.h"
#include "frontend/settings/trigger_editor.h"
#include "interaction/dialogs/dialog_box.h"

namespace game {

COMPONENT(MenuController) {
  type.Authored(FIELDS(pages, ControlPageName));
  type.Runtime(PROPERTIES(CurrentPage));
}

void MenuController::SetPage(std::string_view pageName) {
  if (!main) return;
  if (const Ref<GameObject> page = main->GetPageByName(pageName)) main->SetCurrentPage(page);
}

void MenuController::OnCreate() {
  main = this;
  // Throws std::out_of_range if no pages are authored. The scales are set before the pages are
  // switched on below.
  SetCurrentPage(pages.at(0));
  for (const Ref<GameObject> page : pages) page->SetActive(true);
}

// A page that is not in the list still becomes the current one, and every listed page is then
// hidden.
void MenuController::SetCurrentPage(Ref<GameObject> shown) {
  currentPage = shown;
  for (const Ref<GameObject> page : pages) {
    page->SetLocalScale(Vec2(page == shown ? 1 : 0));
    if (page == shown) page->Broadcast<msg::OnPageSelected>();
  }
}

Ref<GameObject> MenuController::GetPageByName(std::string_view name) const {
  for (const Ref<GameObject> page : pages) {
    // With duplicate names the first page in the list wins.
    if (page->Name() == name) return page;
  }
  return nullptr;
}

COMPONENT(PageSwitchButtonBehaviour) {
  type.Authored(FIELDS(pageName));
  type.Operations(METHODS(Switch));
}

COMPONENT(BackOnEscapeBehaviour) { type.Authored(FIELDS(pageName)); }

void BackOnEscapeBehaviour::OnFrame() {
  if (!input::Pressed(Key::Escape) || TriggerEditorBehaviour::IsBeingEdited ||
      DialogBox::IsAnyDialogboxOpen())
    return;
  // Every page stays active, so only the one that shows may go back.
  if (MenuController::main && MenuController::main->CurrentPage() == object)
    MenuController::SetPage(pageName);
}

}  // namespace game
