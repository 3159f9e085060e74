// How the player takes the drone over: the context menu, the camera and the on-screen controls.

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/ui/image.h"
#include "frontend/localization/localized_labels.h"
#include "frontend/mobile/joystick.h"
#include "interaction/context_menu/context_menu_options.h"
#include "interaction/dialogs/ui_sound.h"
#include "interaction/selection/selection_controller.h"
#include "machines/vehicles/drone.h"
#include "world/view/camera_control.h"

namespace game {
namespace {

/// From the bottom corners of the screen, in canvas units: the panel on the left, the grab button on the
/// right.
constexpr Vec2 kPanelOffset{298, 279};

}  // namespace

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
  // A button held as the panel went would otherwise still be held when control comes back.
  if (!on) {
    moveLeft = moveRight = moveUp = moveDown = false;
    return;
  }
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

void Drone::ShowController() {
  if (joystick || !JoystickController::main) return;
  const JoystickController& controller = *JoystickController::main;
  joystick = controller.Create(Load<Prefab>("4 buttons joystick"), {0, 0}, kPanelOffset);
  const Ref<Joystick> panel = joystick->GetComponent<Joystick>();
  panel->SetTarget(phys);
  // The panel can outlive the drone until the selection changes, so its buttons check what they drive.
  const Ref<Drone> self = this;
  constexpr bool Drone::*kHeld[] = {&Drone::moveLeft, &Drone::moveUp, &Drone::moveRight, &Drone::moveDown};
  for (size_t i = 0; i < std::size(kHeld) && i < panel->Buttons.size(); ++i) {
    if (!panel->Buttons[i]) continue;
    const auto hold = [self, held = kHeld[i]](bool on) {
      return [self, held, on] {
        if (self) (*self).*held = on;
      };
    };
    panel->Buttons[i]->AddTriggers(hold(true), hold(false));
  }

  attachButton =
      controller.Create(Load<Prefab>("joystick button"), {1, 0}, {-kPanelOffset.x, kPanelOffset.y});
  panel->ButtonsReference.push_back(attachButton);
  if (const Ref<JoystickButton> grab = attachButton->GetComponent<JoystickButton>()) {
    localizedString = grab->Label;
    grab->AddTriggers(
        [self] {
          if (self) self->ToggleAttachment();
        },
        {});
  }
  ShowAttachment();
}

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
