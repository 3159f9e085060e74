#pragma once

// Described values to and from JSON. Whoever looks inside a `Json` includes <nlohmann/json.hpp>.
//
// Vectors and colours are arrays, enumerations names, assets their paths (or a definition in place),
// infinities "Infinity" and "-Infinity". In a list of assets, "Sounds/Thud*" stands for all that
// begin so. Reading a structure leaves the members that the JSON does not name as they were.

#include <string>
#include <string_view>

#include "engine/reflect/type_of.h"

namespace engine {

class GameObject;

/// Where the JSON being read stands.
struct JsonSource {
  std::string folder;  // that file names are relative to
  /// Inside a template references are paths, from the object being read or from the template's root.
  /// Elsewhere they are the instance ids of objects.
  const GameObject* object = nullptr;
  const GameObject* root = nullptr;
};

/// Throws `ContentError`, naming the place within `json`.
void ReadJson(const Json& json, const TypeInfo& type, void* value, const JsonSource& source = {});
/// The same for one member of `owner`, even one that is not authored.
void ReadMemberJson(const Json& json, const Member& member, void* owner, const JsonSource& source = {});

/// What cannot be written becomes null.
Json WriteJson(const TypeInfo& type, const void* value);
Json WriteMemberJson(const Member& member, const void* owner);

template <class T>
void ReadJson(const Json& json, T& value) {
  ReadJson(json, TypeOf<T>(), &value);
}
template <class T>
auto WriteJson(const T& value) {
  return WriteJson(TypeOf<T>(), &value);
}

/// Runs `read`, and puts `place` in front of the message of a `ContentError` that it throws.
template <class Read>
void Within(std::string_view place, Read&& read) {
  try {
    read();
  } catch (const ContentError& error) {
    throw ContentError(std::string(place) + " > " + error.what());
  }
}

}  // namespace engine
