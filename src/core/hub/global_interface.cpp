// The pause menu, the detail view and the pointer.

#include "core/global.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "frontend/settings/mixer_controller.h"
#include "frontend/settings/video_settings_init.h"
#include "frontend/shell/menu_controller.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/dialogs/ui_sound.h"
#include "interaction/selection/resize_handles.h"

namespace game {
namespace {

std::string NameOf(Ref<Component> component) { return component ? component->Describe() : ""; }

}  // namespace

void Global::ToggleLimbStatus() {
  // Flipped before the event is raised, so a listener that reads ShowLimbStatus finds the same
  // value as its argument.
  ShowLimbStatus = !ShowLimbStatus;
  LimbStatusToggled(ShowLimbStatus);
}

void Global::SetPausedMenu(bool open, std::string_view page) {
  // Leaves before pausedMenu changes. Otherwise EaseTimeScale would bring the game to a halt with
  // no menu to close.
  if (!VideoSettingsInitBehaviour || !MixerControllerBehaviour || !PauseMenu) {
    UISoundBehaviour::Main->Error();
    DialogBoxManager::Notification(fmt::format(
        "You should never have seen this dialog box. Something went horribly wrong.\n<i>{},{},{}</i>",
        NameOf(VideoSettingsInitBehaviour), NameOf(MixerControllerBehaviour),
        PauseMenu ? PauseMenu->Name() : ""));
    return;
  }

  // EaseTimeScale aims at zero while this is set. It is kept apart from paused, so closing the
  // menu does not resume a game that was paused before.
  pausedMenu = open;
  VideoSettingsInitBehaviour->Sync();
  MixerControllerBehaviour->Sync();
  PauseMenu->SetActive(open);
  MenuController::SetPage(page);
  PauseMenuToggled(open);
}

bool Global::UILock() const {
  return ui::IsPointerOver() || (ResizeHandles::main && ResizeHandles::main->IsHovering);
}

void Global::UpdateMousePosition() {
  // Without a camera the last known position stays.
  if (camera) MousePosition = camera->ScreenToWorld(input::PointerPosition());
}

Vec2 Global::TouchPosition(const Touch& touch) const { return camera->ScreenToWorld(touch.position); }

Vec2 Global::TouchRawPosition(const Touch& touch) const {
  // The delta is taken off in screen space: a touch at (300, 200) that moved by (10, 0) gives the
  // world point under (290, 200). Both touch methods use the current camera, so their difference
  // is the drag in world units.
  return camera->ScreenToWorld(touch.position - touch.delta);
}

Vec2 Global::CameraPosition() { return main->camera->object->LocalPosition(); }

void Global::SetCameraPosition(Vec2 position) { main->camera->object->SetLocalPosition(position); }

}  // namespace game
