/*
 * Keeps a chosen index into the options and shows it as the caption. Open fills the list with a
 * fresh copy of the item for each option and hangs it on the side with room; a click on an entry
 * goes back through Close and SetValue. Outside a template the index is clamped to the options.
 */
#include "engine/ui/controls/dropdown.h"

#include "engine/platform/window.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"

namespace engine {

COMPONENT(Dropdown) {
  // The value comes before the event, so that a copy being made raises nothing.
  type.Authored(ACCESSORS(Options, Value));
  type.Authored(FIELDS(caption, list, itemHolder, item, onValueChanged));
  type.Operations(METHODS(Open, Close, SetValue));
  type.Receives<msg::PointerClick>(&Dropdown::PointerClick);
}

void Dropdown::SetOptions(const std::vector<std::string>& texts) {
  options = texts;
  if (object->IsTemplate()) return;
  value = Allowed(value);
  Close();
  ShowCaption();
}

void Dropdown::SetValue(int index) {
  // A template may state the value before the options.
  if (object->IsTemplate()) {
    value = index;
    return;
  }
  const int allowed = Allowed(index);
  if (std::exchange(value, allowed) == allowed) return;
  ShowCaption();
  onValueChanged(allowed);
}

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  ShowCaption();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Close();
}

void Dropdown::PointerClick(const PointerEvent& event) {
  // A click inside the open list that no entry takes can land here, and must not build the list
  // anew.
  if (event.IsPrimary() && !(event.hit && event.hit->IsWithin(list->object))) Open();
}

void Dropdown::Open() {
  if (!IsUsable() || options.empty()) return;
  for (Ref<GameObject> old : itemHolder->Children()) Destroy(old);
  for (int index = 0; index < static_cast<int>(options.size()); ++index) AddItem(index);
  list->object->SetActive(true);
  HangList(true);
  // The bounds tested below have to include the items just added.
  list->RebuildLayout();
  const bool moreRoomAbove = Rect().ScreenBounds().Centre().y < window::Size().y / 2;
  if (list->ScreenBounds().min.y < 0 && moreRoomAbove) HangList(false);
}

void Dropdown::Close() {
  if (list) list->object->SetActive(false);
}

void Dropdown::ShowCaption() {
  if (caption) caption->SetText(options.empty() ? "" : options[value]);
}

void Dropdown::AddItem(int index) {
  const Ref<GameObject> entry = Instantiate(item, itemHolder);
  entry->GetComponentInChildren<Text>(Search::IncludeInactive)->SetText(options[index]);
  const Ref<Button> button = entry->GetComponent<Button>();
  if (index == value) {
    // Marks the current choice by giving it the hover tint at rest.
    for (StateTints& states : button->tints) states.normal = states.hover;
  }
  button->onClick.Add(this, [this, index] {
    // Handlers of onValueChanged find the list already closed.
    Close();
    SetValue(index);
  });
}

void Dropdown::HangList(bool below) {
  const float edge = below ? 0 : 1;
  // Only the size of the offset counts, so repeated flips keep it: -4 below turns into 4 above,
  // then -4 again.
  const float gap = std::abs(list->Offset().y);
  list->SetAnchor({.min = {0, edge}, .max = {1, edge}, .pivot = {0.5f, 1 - edge}});
  list->SetOffset({0, below ? -gap : gap});
}

}  // namespace engine
