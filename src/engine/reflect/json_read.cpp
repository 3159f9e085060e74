/*
 * Turns JSON into values in memory, steered by a type's description. `ReadJson` picks a reader by
 * the type's kind, and the readers for structures, lists, optionals and bindings call back into it
 * for what they hold. On the way down `Within` adds the member name or list index, so an error
 * reads like a path to the faulty spot. Values are written as they are read, so a `ContentError`
 * halfway can leave earlier members already changed. The `JsonSource` passed along decides how
 * file names and object references are resolved.
 */
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/base/numbers.h"
#include "engine/reflect/definition.h"
#include "engine/scene/object_path.h"

namespace engine {
namespace {

[[noreturn]] void Expected(std::string_view what, const Json& json) {
  constexpr size_t kLongestQuote = 60;
  // Escaping to plain ASCII means the cut at 60 characters cannot split a multi-byte one, and
  // replacing invalid UTF-8 keeps `dump` from throwing while an error is being reported.
  const std::string text = json.dump(-1, ' ', true, Json::error_handler_t::replace);
  throw ContentError(fmt::format("expected {}, not {}", what, text.substr(0, kLongestQuote)));
}

// The result refers into `json`, so it must not outlive it.
const std::string& TextOf(const Json& json) {
  if (!json.is_string()) Expected("a text", json);
  return json.get_ref<const std::string&>();
}

double NumberOf(const Json& json) {
  if (json.is_number()) return json.get<double>();
  const std::optional<float> named = json.is_string() ? ParseFloat(TextOf(json)) : std::nullopt;
  // Text passes only if it parses to something that is not finite, such as "Infinity"; "12" in
  // quotes is refused.
  if (!named || std::isfinite(*named)) Expected("a number", json);
  return *named;
}

void ReadInteger(const Json& json, const TypeInfo& type, void* value) {
  constexpr double kLargestExact = 9007199254740992;
  // A number written with a fraction or exponent passes if it is whole: 3.0 does, 3.5 does not.
  // Below 2^53 a double holds each integer exactly, so the conversion that follows loses nothing.
  const bool whole =
      json.is_number_integer() || (json.is_number() && std::abs(NumberOf(json)) < kLargestExact &&
                                   std::trunc(NumberOf(json)) == NumberOf(json));
  if (!whole) Expected("a whole number", json);
  const auto number = json.get<int64_t>();
  // Writes to a scratch integer first and reads it back. A number too large for the type comes
  // back different, as 300 would from an unsigned byte, and is refused before `value` is touched.
  int64_t trial = 0;
  type.WriteInteger(&trial, number);
  if (type.ReadInteger(&trial) != number) Expected("a number in range", json);
  type.WriteInteger(value, number);
}

void ReadEnum(const Json& json, const TypeInfo& type, void* value) {
  // A number is taken as it is, without checking that an enumerator has that value.
  if (json.is_number()) return ReadInteger(json, type, value);
  if (const Enumerator* found = type.FindEnumerator(TextOf(json)))
    return type.WriteInteger(value, found->value);
  std::string names;
  for (const Enumerator& enumerator : type.enumerators) names += " " + enumerator.name;
  Expected("one of" + names, json);
}

void ReadMembers(const Json& json, const TypeInfo& type, void* value, const JsonSource& source) {
  if (type.asArray && json.is_array()) {
    // Entries go to members by position. With three members, [1, 2] sets the first two and leaves
    // the third as it was.
    if (json.size() > type.members.size())
      Expected(fmt::format("at most {} values", type.members.size()), json);
    for (size_t i = 0; i < json.size(); ++i) ReadMemberJson(json[i], type.members[i], value, source);
    return;
  }
  if (!json.is_object()) Expected("a " + type.name, json);
  for (const auto& [key, entry] : json.items()) {
    // These two keys of a resource's definition are not members, so they must not reach the lookup
    // below, which throws at unknown names.
    if (type.kind == TypeKind::Resource && (key == "$type" || key == "extends")) continue;
    const Member* member = type.FindMember(key);
    if (!member || member->persistence == Persistence::Runtime)
      throw ContentError(fmt::format("{} > {} has no such member to set", key, type.name));
    Within(key, [&, &entry = entry] { ReadMemberJson(entry, *member, value, source); });
  }
}

/// The list of asset paths with each "Name*" replaced by all that begin so.
Json ExpandPatterns(const Json& json) {
  Json paths = Json::array();
  // A lone entry counts as a list of one, so a list of assets can be given as a single path or
  // pattern.
  for (const Json& entry : json.is_array() ? json : Json::array({json})) {
    if (!entry.is_string() || !TextOf(entry).ends_with('*')) {
      paths.push_back(entry);
      continue;
    }
    const std::string_view pattern = TextOf(entry);
    // "Sounds/Thud*" searches for the prefix "Sounds/Thud".
    const auto matches = ResourcePathsStartingWith(pattern.substr(0, pattern.size() - 1));
    if (matches.empty()) throw ContentError(fmt::format("nothing matches \"{}\"", pattern));
    for (const std::string& match : matches) paths.push_back(match);
  }
  return paths;
}

void ReadList(const Json& json, const TypeInfo& type, void* list, const JsonSource& source) {
  if (!json.is_array()) Expected("a list", json);
  // A list without `resize` has a fixed length, so the JSON must have exactly that many entries.
  if (type.resize) type.resize(list, json.size());
  if (type.count(list) != json.size()) Expected(fmt::format("{} values", type.count(list)), json);
  for (size_t i = 0; i < json.size(); ++i)
    Within(std::to_string(i), [&] { ReadJson(json[i], *type.element, type.ElementAt(list, i), source); });
}

Entity& ReadTarget(const Json& json, const JsonSource& source) {
  // With `source.object` set, `source.root` must be set too, as both are dereferenced.
  if (source.object) return ResolvePath(TextOf(json), *source.object, *source.root);
  Entity* entity = json.is_number_integer() ? Entity::FindByInstanceId(json.get<int>()) : nullptr;
  // Casting null gives null, so an unknown id, a value that is no integer and an entity of another
  // kind all end in this error.
  if (!dynamic_cast<GameObject*>(entity) && !dynamic_cast<Component*>(entity))
    Expected("an object's id", json);
  return *entity;
}

/// An object stands for its first component of the wanted class.
Ref<Entity> ReadReference(const Json& json, const TypeInfo& wanted, const JsonSource& source) {
  if (json.is_null()) return nullptr;
  Entity& target = ReadTarget(json, source);
  if (target.GetType().IsA(wanted) || &wanted == &TypeOfClass<Entity>()) return target;
  // The search starts from objects only. A component of the wrong class leaves `object` null and
  // throws, even if a sibling would fit.
  const auto* object = dynamic_cast<GameObject*>(&target);
  const Ref<Component> component = object ? object->GetComponent(wanted) : nullptr;
  if (!component) throw ContentError(fmt::format("there is no {} at {}", wanted.name, json.dump()));
  return component;
}

Asset<Resource> ReadAsset(const Json& json, const TypeInfo& wanted, const JsonSource& source) {
  if (json.is_null()) return nullptr;
  if (json.is_object()) return Asset<Resource>(MakeResource(json, wanted, source));
  Asset<Resource> asset(LoadResource(TextOf(json), wanted));
  if (!asset) throw ContentError(fmt::format("there is no {} \"{}\"", wanted.name, TextOf(json)));
  return asset;
}

/// `{"target": path, "call": name, "with": argument}`; the target is this object unless stated.
/// An object stands for the first of its components that has the operation.
EventBinding ReadBinding(const Json& json, const TypeInfo* eventArgument, const JsonSource& source) {
  // The size must equal one plus the optional keys present, which catches stray keys: "call" with
  // a misspelt "wiht" has size 2 where 1 is expected.
  if (!json.is_object() || !json.contains("call") ||
      json.size() != 1u + json.contains("target") + json.contains("with"))
    Expected("\"call\", and perhaps \"target\" and \"with\"", json);
  const std::string& name = TextOf(json["call"]);
  // The default "." is a path, so it works only inside a template; elsewhere "target" has to give
  // an id.
  EventBinding binding{ReadTarget(json.value("target", Json(".")), source)};
  binding.operation = binding.target->GetType().FindOperation(name);
  // The object's own operation wins. After that the first component with a match is kept, since
  // later ones are tried only while `operation` is null.
  if (const Ref<GameObject> object = binding.target.As<GameObject>()) {
    for (Ref<Component> component : object->GetComponents<Component>())
      if (!binding.operation) binding = {component, component->GetType().FindOperation(name)};
  }
  if (!binding.operation) throw ContentError(fmt::format("the target has no operation \"{}\"", name));

  const TypeInfo* parameter = binding.operation->parameter;
  if (json.contains("with")) {
    if (!parameter || !parameter->IsValue()) throw ContentError(name + " cannot be given an argument");
    binding.argument = Value(*parameter);
    // Without "with", the operation must take nothing or exactly the type that the event passes
    // on.
    ReadJson(json["with"], *parameter, binding.argument.Data(), source);
  } else if (parameter && parameter != eventArgument) {
    throw ContentError(name + " needs an argument: give it \"with\"");
  }
  return binding;
}

void ReadEvent(const Json& json, const TypeInfo& type, EventBase& event, const JsonSource& source) {
  // The JSON replaces earlier bindings instead of adding to them.
  event.bindings.clear();
  for (const Json& entry : json.is_array() ? json : Json::array({json}))
    event.bindings.push_back(ReadBinding(entry, type.element, source));
}

}  // namespace

void ReadJson(const Json& json, const TypeInfo& type, void* value, const JsonSource& source) {
  if (&type == &TypeOf<FilePath>()) {
    static_cast<FilePath*>(value)->path = source.folder + "/" + TextOf(json);
    return;
  }
  try {
    // The type's own short form goes first; false falls through to the usual one. JSON library
    // exceptions are converted because `Within` catches only `ContentError`.
    if (type.read && type.read(json, value)) return;
  } catch (const Json::exception& error) {
    throw ContentError(error.what());
  }

  switch (type.kind) {
    case TypeKind::Bool:
      if (!json.is_boolean()) Expected("true or false", json);
      *static_cast<bool*>(value) = json.get<bool>();
      break;
    case TypeKind::Integer: ReadInteger(json, type, value); break;
    case TypeKind::Float: *static_cast<float*>(value) = static_cast<float>(NumberOf(json)); break;
    case TypeKind::Double: *static_cast<double*>(value) = NumberOf(json); break;
    case TypeKind::String: *static_cast<std::string*>(value) = TextOf(json); break;
    case TypeKind::Enum: ReadEnum(json, type, value); break;
    case TypeKind::List:
      if (type.element->kind == TypeKind::Asset)
        ReadList(ExpandPatterns(json), type, value, source);
      else
        ReadList(json, type, value, source);
      break;
    case TypeKind::Optional:
      // Null empties it, and a value is created only if there is none. One already present is
      // kept, so members that the JSON does not name survive.
      if (json.is_null() || !type.count(value)) type.resize(value, !json.is_null());
      if (!json.is_null()) ReadJson(json, *type.element, type.elements(value), source);
      break;
    case TypeKind::Reference: {
      const Ref<Entity> target = ReadReference(json, *type.element, source);
      type.Copy(value, &target);
      break;
    }
    case TypeKind::Asset: {
      const Asset<Resource> asset = ReadAsset(json, *type.element, source);
      // `Asset<Resource>` and the wanted `Asset<T>` both hold just a `shared_ptr<Resource>`;
      // `ReadAsset` was given the wanted class to look for.
      type.Copy(value, &asset);
      break;
    }
    case TypeKind::Event: ReadEvent(json, type, *static_cast<EventBase*>(value), source); break;
    case TypeKind::Opaque: throw ContentError("its type is not registered");
    default: ReadMembers(json, type, value, source);
  }
}

void ReadMemberJson(const Json& json, const Member& member, void* owner, const JsonSource& source) {
  if (member.IsField()) return ReadJson(json, *member.type, member.Address(owner), source);
  if (!member.IsWritable() || !member.type->IsValue()) throw ContentError("it cannot be set");
  // A property has no address to read into, so a copy is fetched, changed and handed back.
  // Starting from the current value preserves unnamed members, and the setter runs once, after
  // reading has succeeded.
  Value value = member.Get(owner);
  ReadJson(json, *member.type, value.Data(), source);
  member.Set(owner, value);
}

}  // namespace engine
