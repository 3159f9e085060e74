/*
 * Turns a described value into JSON by following its TypeInfo. WriteJson lets a type's own `write`
 * go first and otherwise picks a form by kind, calling itself for the elements of lists and
 * optionals. Structures and classes go member by member through WriteMemberJson, which comes back
 * to WriteJson with the member's type and address. An empty reference, asset or optional becomes
 * null.
 */
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/base/numbers.h"
#include "engine/reflect/json.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

/// By way of its shortest text, so that 0.1f is not written as 0.10000000149.
Json WriteFloat(float value) {
  const std::string text = FormatFloat(value);
  // JSON has no number for infinity or NaN, so these stay text.
  if (!std::isfinite(value)) return text;
  double widened = 0;
  std::from_chars(text.data(), text.data() + text.size(), widened);
  return widened;
}

Json WriteReference(const TypeInfo& type, const void* value) {
  Ref<Entity> target;
  type.Copy(&target, value);
  // A reference to a component is written as the id of its object, so both sorts of target end in
  // one form.
  if (const Ref<Component> component = target.As<Component>()) target = component->object;
  return target ? Json(target->InstanceId()) : Json();
}

Json WriteAsset(const TypeInfo& type, const void* value) {
  Asset<Resource> asset;
  type.Copy(&asset, value);
  return !asset ? Json() : Json(asset->resourcePath.empty() ? asset->name : asset->resourcePath);
}

Json WriteMembers(const TypeInfo& type, const void* value) {
  // Made explicitly, since a type without members would otherwise come out as null.
  Json json = type.asArray ? Json::array() : Json::object();
  for (const Member& member : type.members) {
    if (type.asArray)
      json.push_back(WriteMemberJson(member, value));
    else
      json[member.name] = WriteMemberJson(member, value);
  }
  return json;
}

}  // namespace

Json WriteJson(const TypeInfo& type, const void* value) {
  Json json;
  if (type.write) {
    type.write(value, json);
    return json;
  }
  switch (type.kind) {
    case TypeKind::Bool: return *static_cast<const bool*>(value);
    case TypeKind::Float: return WriteFloat(*static_cast<const float*>(value));
    case TypeKind::Double: return *static_cast<const double*>(value);
    case TypeKind::String: return *static_cast<const std::string*>(value);
    case TypeKind::Enum:
      if (const Enumerator* found = type.FindEnumerator(type.ReadInteger(value))) return found->name;
      // A number that no enumerator names is written as it is.
      [[fallthrough]];
    case TypeKind::Integer:
      // ReadInteger answers with a signed number: the largest uint64 comes back as -1, and the
      // cast turns it into 18446744073709551615 again.
      return type.isSigned ? Json(type.ReadInteger(value))
                           : Json(static_cast<uint64_t>(type.ReadInteger(value)));
    case TypeKind::List:
      json = Json::array();
      for (size_t i = 0; i < type.count(value); ++i)
        json.push_back(WriteJson(*type.element, type.ElementAt(value, i)));
      return json;
    case TypeKind::Optional:
      return type.count(value) ? WriteJson(*type.element, type.ElementAt(value, 0)) : json;
    case TypeKind::Reference: return WriteReference(type, value);
    case TypeKind::Asset: return WriteAsset(type, value);
    case TypeKind::Event:
    case TypeKind::Opaque: return json;
    default: return WriteMembers(type, value);
  }
}

Json WriteMemberJson(const Member& member, const void* owner) {
  if (member.IsField()) return WriteJson(*member.type, member.Address(owner));
  // A property has no address, so its getter has to fill a temporary, which only a value type can
  // provide.
  return member.type->IsValue() ? WriteJson(*member.type, member.Get(owner).Data()) : Json();
}

}  // namespace engine
