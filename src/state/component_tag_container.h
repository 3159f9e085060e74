#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/prelude.h"

namespace game {

/// Lets a template name some of its components, for mods to find.
class ComponentTagContainer : public Component {
 public:
  struct TaggedComponent {
    Ref<engine::Component> Component;
    std::string Tag;

    bool operator==(const TaggedComponent&) const = default;
  };

  std::vector<TaggedComponent> TaggedComponents;

  bool HasTag(std::string_view tag) const { return !GetAllComponentsWithTag(tag).empty(); }
  /// An empty record when there is none.
  TaggedComponent GetComponentWithTag(std::string_view tag) const;
  std::vector<TaggedComponent> GetAllComponentsWithTag(std::string_view tag) const;
  std::optional<std::string> TryGetTagFrom(Ref<Component> component) const;
  /// Tags each joint of the object with its class and number, such as "HingeJoint0".
  void AddAllJoints();
};

}  // namespace game
