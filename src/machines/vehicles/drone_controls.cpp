// How the player takes the drone over: the context menu, the camera and the on-screen controls.

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/ui/image.h"
#include "frontend/localization/localized_labels.h"
#include "interaction/context_menu/context_menu_options.h"
#include "interaction/dialogs/ui_sound.h"
#include "interaction/selection/selection_controller.h"
#include "machines/vehicles/drone.h"
#include "world/view/camera_control.h"

namespace game {

void Drone::AddContextMenuButtons() {
  AddContextMenuButton(this,
                       {"control_butt", "Control", "Toggle controlling", [this] { Control(!controlling); }});
  AddContextMenuButton(
      this, {"attach_bttn", [this] { return attached ? "Drop" : "Attach"; }, "Attach or drop objects",
             [this] {
               if (UISoundBehaviour::Main) UISoundBehaviour::Main->Blip();
               ToggleAttachment();
             }});
}

void Drone::Control(bool on) {
  controlling = on;
  if (!on) return;
  FollowSelection();
  ShowController();
}

bool Drone::isFollowingObject() const {
  const auto& followed = Global::main->CameraControlBehaviour->CurrentlyFollowing;
  const auto selected = SelectionController::Main->LiveObjects();
  const auto isFollowed = [&](Ref<PhysicalBehaviour> body) {
    return std::ranges::find(followed, body) != followed.end();
  };
  return !followed.empty() && std::ranges::count_if(selected, isFollowed) == std::ssize(selected);
}

// A second "Control" stops the camera following, as the menu's own entry does.
void Drone::FollowSelection() {
  auto& followed = Global::main->CameraControlBehaviour->CurrentlyFollowing;
  const bool wasFollowing = isFollowingObject();
  for (Ref<PhysicalBehaviour> body : SelectionController::Main->LiveObjects()) {
    std::erase(followed, body);
    if (!wasFollowing) followed.push_back(body);
  }
}

void Drone::ShowController() {}

void Drone::ShowAttachment() {
  if (!attachButton) return;
  if (const Ref<GameObject> icon = attachButton->Find("Icon")) {
    if (const Ref<Image> image = icon->GetComponent<Image>())
      image->sprite = attached ? dropSprite : attachSprite;
  }
  if (!localizedString) return;
  const char* key = attached ? "Drop" : "Attach";
  if (localizedString->LocalizedString.key == key) return;
  localizedString->LocalizedString.key = key;
  localizedString->SetText();
}

}  // namespace game
