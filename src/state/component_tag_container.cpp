/*
 * Looks up components by tag and tags by component in one list, which `AddAllJoints` can extend.
 * Searches go through the list in order, so the earliest entry wins where several match.
 */
#include "state/component_tag_container.h"

#include "engine/physics/joint.h"
#include "engine/reflect/describe.h"

namespace game {

STRUCT(ComponentTagContainer::TaggedComponent) { type.Authored(FIELDS(Component, Tag)); }

COMPONENT(ComponentTagContainer) {
  type.Authored(FIELDS(TaggedComponents));
  type.Operations(METHODS(AddAllJoints));
}

ComponentTagContainer::TaggedComponent ComponentTagContainer::GetComponentWithTag(
    std::string_view tag) const {
  const std::vector<TaggedComponent> tagged = GetAllComponentsWithTag(tag);
  return tagged.empty() ? TaggedComponent{} : tagged.front();
}

auto ComponentTagContainer::GetAllComponentsWithTag(std::string_view tag) const
    -> std::vector<TaggedComponent> {
  std::vector<TaggedComponent> tagged = TaggedComponents;
  // Filters a copy, so the component's own list stays whole.
  std::erase_if(tagged, [&](const TaggedComponent& entry) { return entry.Tag != tag; });
  return tagged;
}

std::optional<std::string> ComponentTagContainer::TryGetTagFrom(Ref<Component> component) const {
  for (const TaggedComponent& entry : TaggedComponents)
    if (entry.Component == component) return entry.Tag;
  return std::nullopt;
}

void ComponentTagContainer::AddAllJoints() {
  // One count runs through all joint classes: a `HingeJoint` followed by a `SpringJoint` gives
  // "HingeJoint0" and "SpringJoint1". Entries are appended, so a second call adds the same tags
  // again.
  int index = 0;
  for (Ref<Joint> joint : object->GetComponents<Joint>())
    TaggedComponents.push_back({joint, joint->GetType().name + std::to_string(index++)});
}

}  // namespace game
