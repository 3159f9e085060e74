/*
 * Shows or hides its object with the limb status: the event brings later changes, the first frame
 * the current value.
 */
#include "core/hub/exist_in_detail_view.h"

#include "core/global.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(ExistInDetailView) {}

void ExistInDetailView::OnFirstFrame() {
  Global::main->LimbStatusToggled.Add(this, [this](bool shown) { object->SetActive(shown); });
  object->SetActive(Global::main->ShowLimbStatus);
}

}  // namespace game
