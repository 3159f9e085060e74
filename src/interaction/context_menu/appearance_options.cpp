/*
 * Puts two entries in an object's context menu, one to tint its sprite and one to hide it. Both
 * components save their setting, and on the first frame they add their button and apply that
 * setting to the SpriteRenderer, which must sit on the same object.
 */
#include "interaction/context_menu/appearance_options.h"

#include "core/global.h"
#include "core/utils/dialogs.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "interaction/context_menu/context_menu_options.h"
#include "interaction/dialogs/colour_picker.h"

namespace game {

COMPONENT(EditableTintBehaviour) { type.Saved(FIELDS(Tint)); }

void EditableTintBehaviour::OnFirstFrame() {
  const auto pick = [this] {
    Utils::OpenColourInputDialog<EditableTintBehaviour>(
        Tint, "Pick a colour", "Set tint for selected objects", &EditableTintBehaviour::SetTint);
  };
  // The first function ties the entry to no colour picker being open.
  AddContextMenuButton(this, {[] { return !ColorpickerDialogBehaviour::IsOpen; }, "setEditableTint",
                              "Change colour", "Change the colour of this object", pick});
  SetTint(Tint);
}

void EditableTintBehaviour::SetTint(Color colour) {
  static const Symbol kTint("_Tint");
  Tint = colour;
  object->GetComponent<SpriteRenderer>()->values.SetColor(kTint, colour);
}

COMPONENT(InvisibleOptionInContextMenu) { type.Saved(FIELDS(Invisible, VisibleInDetailView)); }

void InvisibleOptionInContextMenu::OnCreate() {
  // Starts from the sprite as it stands, so the first UpdateVisibility does not show one that was
  // already switched off.
  Invisible = !object->GetComponent<SpriteRenderer>()->enabled;
}

void InvisibleOptionInContextMenu::OnFirstFrame() {
  Global::main->LimbStatusToggled.Add(this, [this] { UpdateVisibility(); });
  // A function rather than fixed text, since the wording depends on the present state.
  const auto label = [this] { return Invisible ? "<color=blue><u>Make visible" : "Make invisible"; };
  const auto toggle = [this] {
    Invisible = !Invisible;
    UpdateVisibility();
  };
  AddContextMenuButton(this, {"toggleInvisibility", label, "Toggle invisibility", toggle});
  UpdateVisibility();
}

void InvisibleOptionInContextMenu::UpdateVisibility() {
  // A hidden sprite still shows if VisibleInDetailView is set and the limb status view is on,
  // hence the listener above.
  object->GetComponent<SpriteRenderer>()->enabled =
      !Invisible || (VisibleInDetailView && Global::main->ShowLimbStatus);
}

}  // namespace game
