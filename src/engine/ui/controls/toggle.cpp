#include "engine/ui/controls/toggle.h"

#include "engine/reflect/describe.h"

namespace engine {

COMPONENT(Toggle) {
  // The value comes before the event, so that a copy being made raises nothing.
  type.Authored(ACCESSORS(IsOn));
  type.Authored(FIELDS(mark, onValueChanged));
  type.Operations(METHODS(SetIsOn));
  type.Receives<msg::PointerClick>(&Toggle::PointerClick);
}

void Toggle::SetIsOn(bool value) {
  if (std::exchange(on, value) == value || object->IsTemplate()) return;
  Show();
  onValueChanged(value);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void Toggle::PointerClick(const PointerEvent& event) {
  if (event.IsPrimary() && IsUsable()) SetIsOn(!on);
}

void Toggle::Show() {
  if (mark) mark->SetActive(on);
}

}  // namespace engine
