#pragma once

// How an object offers actions to the context menu. On its first frame:
//
//   AddContextMenuButton(this, {"setRange", "Set range", "Set detection range", [this] {
//     Utils::OpenFloatInputDialog(Range, this, &Turret::SetRange, "Detection range", "Range in metres");
//   }});
//
// Labels and descriptions are translated where the table has them: give each a row in a ".text" file.

#include <concepts>
#include <functional>
#include <string>
#include <vector>

#include "core/prelude.h"

namespace game {

/// One offer. Those of the selected objects that have the same identity become one entry, which runs the
/// actions of them all.
struct ContextMenuButton {
  using Action = std::function<void()>;

  /// A fixed text, or a function that gives the text each time the menu opens.
  struct Label {
    Label(const char* text) : Label(std::string(text)) {}
    Label(std::string text) : get([text = std::move(text)] { return text; }) {}
    template <std::invocable Getter>
    Label(Getter getter) : get(std::move(getter)) {}

    std::function<std::string()> get;
  };

  ContextMenuButton(std::string identity, Label label, std::string description, Action action);
  /// Offered only when `condition` holds as the menu opens.
  ContextMenuButton(std::function<bool()> condition, std::string identity, Label label,
                    std::string description, Action action);

  std::function<std::string()> LabelGetter;
  std::function<bool()> Condition;
  std::vector<Action> Actions;
  /// The tooltip.
  std::string Description;
  /// Starts as the description.
  std::string LabelWhenMultipleAreSelected;
  std::string Identity;
  /// Nothing of the offer is called once this is destroyed, so its functions may capture the owner's `this`.
  Ref<Component> Owner;

  bool IsOrphaned() const { return Owner.WasSet() && !Owner; }
};

/// The offers of one body.
class ContextMenuOptionComponent : public Component {
 public:
  std::vector<ContextMenuButton> Buttons;

  /// The result is good until the next one is added.
  ContextMenuButton& Add(Ref<Component> owner, ContextMenuButton button);
};

/// Adds to the offers of the owner's own object. For another body, use its `ContextMenuOptions->Add`.
ContextMenuButton& AddContextMenuButton(Ref<Component> owner, ContextMenuButton button);

}  // namespace game
