/*
 * Keeps icons in step with the current tool by listening to ToolChanged: one view shows that
 * tool's icon, the other gives a group's button the icon of its last chosen member.
 */
#include "interaction/tools/bar/tool_views.h"

#include "engine/reflect/describe.h"
#include "engine/ui/image.h"

namespace game {

COMPONENT(ToolButtonBehaviour) {
  type.Authored(FIELDS(BehaviourName));
  type.Operations(METHODS(SetTool));
}
COMPONENT(ToolStatusView) { type.Authored(FIELDS(Image)); }
COMPONENT(FirstToolButton) { type.Runtime(FIELDS(tool, Icon)); }

void ToolStatusView::OnFirstFrame() {
  ToolControllerBehaviour::main->ToolChanged.Add(this, &ToolStatusView::Refresh);
  // A tool chosen before this subscription raises no event here, so it is shown at once.
  if (ToolControllerBehaviour::main->CurrentTool) Refresh();
}

void ToolStatusView::Refresh() {
  const auto* entry = ToolLibrary::Instance->Find(ToolControllerBehaviour::main->CurrentTool->GetType().name);
  // A tool without a library entry clears the icon.
  Image->sprite = entry ? entry->Icon : nullptr;
}

void FirstToolButton::OnFirstFrame() {
  ToolControllerBehaviour::main->ToolChanged.Add(this, &FirstToolButton::OnToolChanged);
}

void FirstToolButton::OnToolChanged(const ToolChangeEventArgs& change) {
  const auto& tools = ToolLibrary::Instance->Tools;
  if (change.Index >= std::ssize(tools)) return;
  const ToolLibrary::Tool& entry = tools[change.Index];
  // Otherwise the index is that of a power.
  if (entry.Type != ToolControllerBehaviour::main->CurrentTool->GetType().name) return;
  // The second test accepts the founding member by comparing entries instead of the object's name.
  if (entry.Parent == object->Name() || entry == tool) Icon->sprite = entry.Icon;
}

}  // namespace game
