/*
 * Fills the two tool lists from the `ToolDefinition` resources when created, and looks entries up
 * by class or by parent.
 */
#include "interaction/tools/tool_library.h"

#include <algorithm>

#include "engine/reflect/describe.h"

namespace game {

ENUM(ToolTab, Tools, Powers);
ASSET(ToolDefinition) { type.Authored(FIELDS(Tab, Order, Type, Parent, Icon)); }
COMPONENT(ToolLibrary) { type.Runtime(FIELDS(Tools, Powers)); }

void ToolLibrary::OnCreate() {
  Instance = this;
  std::vector<Asset<ToolDefinition>> definitions = LoadAll<ToolDefinition>("Tools");
  // Definitions of equal order keep the sequence in which they were loaded.
  std::stable_sort(definitions.begin(), definitions.end(),
                   [](auto& a, auto& b) { return a->Order < b->Order; });
  for (const Asset<ToolDefinition>& tool : definitions)
    (tool->Tab == ToolTab::Tools ? Tools : Powers)
        .push_back({tool->name, "", tool->Icon, tool->Type, tool->Parent});
}

// The pointer leads into a list, so it is good only until that list changes.
const ToolLibrary::Tool* ToolLibrary::Find(std::string_view type) const {
  for (ToolTab tab : {ToolTab::Tools, ToolTab::Powers})
    for (const Tool& tool : Entries(tab))
      if (tool.Type == type) return &tool;
  return nullptr;
}

// These pointers end with a change to the list, like that of `Find`.
std::vector<const ToolLibrary::Tool*> ToolLibrary::ChildrenOf(std::string_view parent, ToolTab tab) const {
  std::vector<const Tool*> children;
  for (const Tool& tool : Entries(tab))
    if (tool.Parent == parent) children.push_back(&tool);
  return children;
}

}  // namespace game
