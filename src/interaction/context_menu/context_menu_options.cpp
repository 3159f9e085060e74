/*
 * Builds offers for the context menu and stores them on the object of the component that makes
 * them. Adding an offer stamps it with its owner, which is how the menu later knows to ignore it
 * once that owner is destroyed.
 */
#include "interaction/context_menu/context_menu_options.h"

#include "engine/reflect/describe.h"
#include "state/skip_serialisation.h"

namespace game {

ContextMenuButton::ContextMenuButton(std::string identity, Label label, std::string description,
                                     Action action)
    : ContextMenuButton([] { return true; }, std::move(identity), std::move(label), std::move(description),
                        std::move(action)) {}

// Members are initialised in the order of their declaration, so Description is copied before the
// parameter is moved into LabelWhenMultipleAreSelected. Swapping those two fields would leave the
// tooltip with a moved-from string.
ContextMenuButton::ContextMenuButton(std::function<bool()> condition, std::string identity, Label label,
                                     std::string description, Action action)
    : LabelGetter(std::move(label.get)),
      Condition(std::move(condition)),
      Actions{std::move(action)},
      Description(description),
      LabelWhenMultipleAreSelected(std::move(description)),
      Identity(std::move(identity)) {}

COMPONENT(ContextMenuOptionComponent) {
  type.Mark(SkipSerialisationAttribute{});
  type.Runtime(FIELDS(Buttons));
}

ContextMenuButton& ContextMenuOptionComponent::Add(Ref<Component> owner, ContextMenuButton button) {
  button.Owner = owner;
  return Buttons.emplace_back(std::move(button));
}

ContextMenuButton& AddContextMenuButton(Ref<Component> owner, ContextMenuButton button) {
  return owner->object->GetOrAddComponent<ContextMenuOptionComponent>()->Add(owner, std::move(button));
}

}  // namespace game
