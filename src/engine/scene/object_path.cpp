/*
 * Turns the paths that content uses into objects and components: the part before the colon is
 * looked up as an object, and the part after it is parsed into a class and a number and sought on
 * that object.
 */
#include "engine/scene/object_path.h"

#include <fmt/format.h>

#include "engine/base/numbers.h"
#include "engine/reflect/asset.h"
#include "engine/reflect/type.h"

namespace engine {

ComponentKey ComponentKey::Parse(std::string_view text) {
  const size_t hash = text.find('#');
  const TypeInfo* type = FindType(text.substr(0, hash));
  // Without a '#' the number is 1. Text that is no number becomes 0, so "HingeJoint#x" is refused
  // below just as "HingeJoint#0" is.
  const int number = hash == text.npos ? 1 : ParseInt(text.substr(hash + 1)).value_or(0);
  if (!type || type->kind != TypeKind::Component || number < 1)
    throw ContentError(fmt::format("there is no component \"{}\"", text));
  return {type, number};
}

Ref<Component> ComponentKey::FindOn(const GameObject& object) const {
  int seen = 0;
  // The count goes up for an exact match of class alone, so a component of a derived class does
  // not shift the numbers.
  for (Ref<Component> component : object.GetComponents(*type))
    if (&component->GetType() == type && ++seen == number) return component;
  return nullptr;
}

Entity& ResolvePath(std::string_view path, const GameObject& from, const GameObject& root) {
  const size_t colon = path.find(':');
  const std::string_view place = path.substr(0, colon);
  const Ref<GameObject> object = place.starts_with('/') ? root.Find(place.substr(1)) : from.Find(place);
  Ref<Entity> found = object;
  if (object && colon != path.npos) found = ComponentKey::Parse(path.substr(colon + 1)).FindOn(*object);
  if (!found) throw ContentError(fmt::format("there is nothing at \"{}\"", path));
  return *found;
}

}  // namespace engine
