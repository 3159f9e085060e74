/*
 * Switches between the tabs of the tool panel and opens or closes the panel as a whole. Closing
 * sets the scale to 0 and leaves the object active, so OnFrame still runs and can open it again.
 * SetTab shows the objects of one tab, hides those of the others and lets the chosen button bring
 * itself forward.
 */
#include "interaction/tools/bar/tool_wheel.h"

#include "core/global.h"
#include "engine/reflect/describe.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "frontend/localization/localized_format.h"
#include "interaction/dialogs/notifications.h"
#include "interaction/input/input_system.h"
#include "interaction/tools/input_gates.h"

namespace game {
namespace {

constexpr float kOpenScale = 1.2f;

}  // namespace

COMPONENT(ToolBarButtons) {
  type.Authored(FIELDS(thisText, textToChange));
  type.Operations(METHODS(ChangeChildOrder));
}

STRUCT(ToolWheelBehaviour::TabEntry) { type.Authored(FIELDS(Tab, Object, Highlight, Button)); }

COMPONENT(ToolWheelBehaviour) {
  type.Authored(FIELDS(Tabs));
  type.Runtime(FIELDS(CurrentTab));
  type.Operations(METHODS(SetTab, Toggle));
}

void ToolBarButtons::ChangeChildOrder() {
  // Indices start at 0, so among three siblings this moves it to 2, the last place.
  object->SetSiblingIndex(object->Parent()->ChildCount() - 1);
  textToChange->color = Color{0, 0, 0, 0.5f};
  thisText->color = colors::kBlack;
}

void ToolWheelBehaviour::OnFirstFrame() {
  object->SetLocalScale(Vec2(kOpenScale));
  SetTab(ToolTab::Tools);
  Global::main->OnUiToggle.Add(
      this, [this] { object->GetComponentInParent<Canvas>()->enabled = Global::main->UiEnabled; });
}

void ToolWheelBehaviour::OnFrame() {
  // Neither shortcut works while world input is blocked or the interface is hidden.
  if (IsWorldInputBlocked() || !Global::main->UiEnabled) return;
  if (IsToyboxToggled()) Toggle();
  if (InputSystem::Up("toolPowerToggle")) {
    SetTab(CurrentTab == ToolTab::Tools ? ToolTab::Powers : ToolTab::Tools);
    // SetTab has already changed CurrentTab, so the message names the new tab.
    NotificationControllerBehaviour::Show(
        TranslatedFormat("Changed to {0} tab", Translated("toolbar." + EnumName(CurrentTab))));
  }
}

void ToolWheelBehaviour::SetTab(ToolTab tab) {
  CurrentTab = tab;
  for (const TabEntry& entry : Tabs) {
    entry.Object->SetActive(entry.Tab == tab);
    entry.Highlight->SetActive(entry.Tab == tab);
    if (entry.Tab == tab) entry.Button->ChangeChildOrder();
  }
}

void ToolWheelBehaviour::Toggle() {
  isOpen = !isOpen;
  object->SetLocalScale(Vec2(isOpen ? kOpenScale : 0));
}

}  // namespace game
