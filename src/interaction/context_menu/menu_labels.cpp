/*
 * Keeps labels and buttons in step with values read from elsewhere. One label polls a function,
 * while the followers resolve a boolean member by name when created and then poll it through Read.
 * When Read gives nothing, the followers leave their controls as they are.
 */
#include "interaction/context_menu/menu_labels.h"

#include "engine/reflect/describe.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "frontend/localization/localization.h"
#include "interaction/dialogs/tooltip.h"

namespace game {
namespace {

constexpr float kDimmed = 0.2f;

}  // namespace

COMPONENT(TextUpdaterBehaviour) { type.Runtime(FIELDS(StringFunction)); }

void TextUpdaterBehaviour::OnCreate() { textMesh = object->GetComponentInChildren<Text>(); }

void TextUpdaterBehaviour::OnAfterFrame() {
  if (StringFunction) textMesh->SetText(StringFunction());
}

void TextUpdaterBehaviour::ShowKey(const std::string& key) {
  object->SetName(key);
  StringFunction = [key] { return Translated(key); };
  // Sets the text at once instead of waiting for the next frame, and looks the label up itself, so
  // it does not depend on OnCreate having filled textMesh.
  object->GetComponentInChildren<Text>()->SetText(StringFunction());
}

COMPONENT(PropertyFollower) { type.Authored(FIELDS(Component, Property)); }

void PropertyFollower::OnCreate() {
  foundProperty = Component->GetType().FindMember(Property);
  // Read treats the member's address as a bool, so a member of another type has to be turned away
  // here.
  if (foundProperty && foundProperty->type != &TypeOf<bool>()) foundProperty = nullptr;
  if (!foundProperty) LogWarning("Property {} couldn't be found", Property);
}

std::optional<bool> PropertyFollower::Read() const {
  if (!foundProperty || !Component) return std::nullopt;
  if (foundProperty->IsField()) return *static_cast<const bool*>(foundProperty->Address(Component.Get()));
  bool value = false;
  foundProperty->get(Component.Get(), &value);
  return value;
}

COMPONENT(ConditionalTextBehaviour) { type.Authored(FIELDS(TextMesh, TrueText, FalseText)); }

void ConditionalTextBehaviour::OnCreate() {
  PropertyFollower::OnCreate();
  if (!TextMesh) TextMesh = object->GetComponent<Text>();
}

void ConditionalTextBehaviour::OnAfterFrame() {
  // Real time keeps the label current while game time is slowed or stopped. OnEnable starts the
  // count at the full interval, so the first frame refreshes at once. After that, frames of 0.03 s
  // refresh on every fourth, at 0.12.
  t += Time::RealDelta();
  if (t < interval) return;
  t = 0;
  if (const std::optional<bool> value = Read()) TextMesh->SetText(Translated(*value ? TrueText : FalseText));
}

COMPONENT(ContextMenuInteractableConditionalBehaviour) {}

void ContextMenuInteractableConditionalBehaviour::OnCreate() {
  PropertyFollower::OnCreate();
  button = object->GetComponent<Button>();
  tooltip = object->GetComponent<HasTooltipBehaviour>();
  label = object->GetComponentInChildren<Text>();
}

void ContextMenuInteractableConditionalBehaviour::OnAfterFrame() {
  const std::optional<bool> usable = Read();
  if (!usable) return;
  button->SetInteractable(*usable);
  // Only the alpha changes, so the label keeps its own colour.
  label->color.a = *usable ? 1 : kDimmed;
  tooltip->enabled = *usable;
}

}  // namespace game
