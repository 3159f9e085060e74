#pragma once

// How content names objects and components.

#include <string_view>

#include "engine/scene/game_object.h"

namespace engine {

/// "HingeJoint", or "HingeJoint#2" for the second component of exactly that class on an object.
struct ComponentKey {
  const TypeInfo* type = nullptr;
  int number = 1;

  /// Throws `ContentError` for an unknown class.
  static ComponentKey Parse(std::string_view text);
  Ref<Component> FindOn(const GameObject& object) const;
};

/// The object or component at "Lid", "../Base", "." or "/Base/Lid:HingeJoint#2", where a leading
/// slash starts at `root`. Throws `ContentError` when there is none.
Entity& ResolvePath(std::string_view path, const GameObject& from, const GameObject& root);

}  // namespace engine
