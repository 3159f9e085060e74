// Choosing tools, and the frame. Presses and boxes are in tool_controller_pointer.cpp.

#include "interaction/tools/tool_controller.h"

#include <algorithm>
#include <array>

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "frontend/localization/localized_format.h"
#include "interaction/dialogs/notifications.h"
#include "interaction/dialogs/ui_sound.h"
#include "interaction/input/input_system.h"
#include "interaction/selection/selection_controller.h"
#include "interaction/tools/bar/tool_wheel.h"
#include "interaction/tools/input_gates.h"
#include "interaction/tools/picking.h"
#include "interaction/tools/user_activation.h"

namespace game {
namespace {

constexpr std::array<std::string_view, 10> kNumberKeys{"tool1", "tool2", "tool3", "tool4", "tool5",
                                                       "tool6", "tool7", "tool8", "tool9", "tool10"};

// An empty `mod` marks the game's own classes, which need no entry in `ModdedTypes`.
bool IsToolClass(const TypeInfo& type) {
  return type.IsA(TypeOf<ToolBehaviour>()) && type.construct &&
         (type.mod.empty() || Contains(ToolLibrary::ModdedTypes(), &type));
}

}  // namespace

COMPONENT(ToolControllerBehaviour) {
  type.Authored(FIELDS(SelectionLayer));
  type.Runtime(FIELDS(CurrentTool, currentlyHovering, ToolChanged));
  // The camera must know what a new touch has landed on before it takes it for a pan.
  type.Order(-1);
}

void ToolControllerBehaviour::OnCreate() {
  main = this;
  selection = object->AddComponent<SelectionController>();
}

void ToolControllerBehaviour::OnPhysicsStep() {
  if (CurrentTool && InputSystem::Held("drag")) CurrentTool->OnFixedHold();
}

void ToolControllerBehaviour::OnAfterFrame() {
  // Cleared before the gates, so that no body from an earlier frame counts as hovered while input
  // is blocked.
  currentlyHovering = nullptr;
  if (IsWorldInputBlocked() || !CurrentTool) return;
  if (Global::main->UILock()) {
    SetHovered(nullptr);
    // What was dragged onto a panel is let go there, rather than once the pointer is back over the world.
    if (InputSystem::Up("drag") && isCurrentlyHolding) EndHold();
    if (InputSystem::Up("drag")) FinishBoxSelection();
    return;
  }

  ChooseToolByNumberKey();
  ActivateHovered();
  // `currentlyHovering` must be set before the input is handled, as `Press` and the context action
  // read it. The box comes last, so that one begun in this frame is already taken into account.
  SetHovered(PickBody(Global::main->MousePosition, SelectionLayer));
  HandleToolInput();
  HandleContextMenu();
  UpdateBoxSelection();
}

void ToolControllerBehaviour::SetTool(int index, ToolTab tab) {
  // There is no tool at the first choice, and `EndHold` needs one. The old tool lets go of its
  // body here, before another takes its place.
  if (CurrentTool) {
    CurrentTool->OnToolUnchosen();
    EndHold();
  }

  const auto& entries = ToolLibrary::Instance->Entries(tab);
  if (index < 0 || index >= std::ssize(entries)) {
    LogError("Attempt to set out of bounds tool: {}", index);
    return;
  }
  const Ref<ToolBehaviour> tool = FindOrAddTool(entries[index].Type);
  if (!tool) {
    LogError("Attempt to set invalid tool: {}", entries[index].Type);
    return;
  }

  CurrentTool = tool;
  // The tool gets the dragger before `OnToolChosen` may need it, and listeners are told last, when
  // `CurrentTool` is already the new one.
  tool->Rigidbody = object->GetComponent<Rigidbody>();
  tool->OnToolChosen();
  ToolChanged({index});
}

void ToolControllerBehaviour::SetToolByTypeName(std::string_view type) {
  for (ToolTab tab : {ToolTab::Tools, ToolTab::Powers}) {
    const auto& entries = ToolLibrary::Instance->Entries(tab);
    const auto found =
        std::find_if(entries.begin(), entries.end(), [type](auto& tool) { return tool.Type == type; });
    // The index counts within the tab where the class was found, so the two go together. A class
    // listed in both tabs is taken from the tools.
    if (found != entries.end()) return SetTool(static_cast<int>(found - entries.begin()), tab);
  }
}

Ref<ToolBehaviour> ToolControllerBehaviour::FindOrAddTool(std::string_view typeName) {
  const TypeInfo* type = FindType(typeName);
  if (!type || !IsToolClass(*type)) return nullptr;
  // One component per class, so a tool keeps its state between choices. The types must be equal: a
  // derived class is no match.
  for (Ref<ToolBehaviour> tool : object->GetComponents<ToolBehaviour>())
    if (&tool->GetType() == type) return tool;
  return object->AddComponent(*type).As<ToolBehaviour>();
}

void ToolControllerBehaviour::ChooseToolByNumberKey() {
  const ToolTab tab = ToolWheelBehaviour::Instance->CurrentTab;
  auto key = kNumberKeys.begin();
  for (const ToolLibrary::Tool& entry : ToolLibrary::Instance->Entries(tab)) {
    // Children use up no key. With the entries A, a child of A, and C, `tool1` chooses A and
    // `tool2` chooses C.
    if (!entry.Parent.empty()) continue;
    if (InputSystem::Has(*key) && InputSystem::Down(*key)) return CycleThrough(entry, tab);
    if (++key == kNumberKeys.end()) return;
  }
}

/// Each call with the same parent goes on: the parent, its children from last to first, the parent again.
void ToolControllerBehaviour::CycleThrough(const ToolLibrary::Tool& parent, ToolTab tab) {
  const auto children = ToolLibrary::Instance->ChildrenOf(parent.Name, tab);
  // With three children the index runs 0, 1, 2, 3, 0, which picks the parent, then children 2, 1
  // and 0, then the parent. Without children it stays 0, and a different parent starts at 0 too.
  childCycleIndex = parent.Name == cycledParent ? (childCycleIndex + 1) % (children.size() + 1) : 0;
  cycledParent = parent.Name;

  // A copy, so the name below holds even if a listener of `ToolChanged` alters the library's
  // lists.
  const ToolLibrary::Tool chosen =
      childCycleIndex == 0 ? parent : *children[children.size() - childCycleIndex];
  SetToolByTypeName(chosen.Type);
  UISoundBehaviour::Main->Scroll();
  NotificationControllerBehaviour::Show(TranslatedFormat("{0} selected", Translated(chosen.Name)));
}

void ToolControllerBehaviour::ActivateHovered() const {
  // Nothing is activated while the tool has hold of a body.
  if (!InputSystem::Down("activateDirect") || CurrentTool->ActiveSingleSelected) return;
  if (const Ref<PhysicalBehaviour> body = selection->CurrentlyUnderMouse()) ActivateByUser(*body);
}

}  // namespace game
