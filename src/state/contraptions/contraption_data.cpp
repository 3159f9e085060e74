/*
 * Turns a list of ObjectState into the bytes of a data file and back. Encoding walks the states
 * depth first through overloads of Write that share one graph writer, so the order of the calls is
 * the order of the entries. Decoding indexes the bytes as a document and then asks for entries by
 * name. The two halves must agree on entry names and on how arrays and maps are wrapped, so a
 * change to one needs its match in the other.
 */
#include "state/contraptions/contraption_data.h"

#include "engine/reflect/type_of.h"
#include "state/contraptions/stored_value.h"

namespace game {
namespace {

using graph::Node;
using Link = ComponentPrototype::ComponentReferenceLink;

// The names of the file's own records. Saved files hold them: they never change.
const std::string kContraption = "Contraption, Ragmire";
const std::string kState = "ObjectState, Ragmire";
const std::string kStates = "ObjectState[], Ragmire";
const std::string kTransform = "TransformPrototype, Ragmire";
const std::string kPrototype = "ComponentPrototype, Ragmire";
const std::string kPrototypes = "ComponentPrototype[], Ragmire";
const std::string kLink = "ComponentPrototype+ComponentReferenceLink, Ragmire";
const std::string kAny = "object, Ragmire";
const std::string kType = "Type, Ragmire";

/// No item comes near this, and filling a map takes time by the square of its size.
constexpr size_t kLargestMap = 4096;

// One encoder serves one file. Encode moves the bytes out but leaves the writer's object numbers
// and typeObjects as they were, so a second run could refer to objects that its own bytes do not
// hold.
class Encoder {
 public:
  std::string Encode(std::span<const ObjectState> states) {
    writer.BeginObject("", kContraption);
    WriteArray("ObjectStates", kStates, states);
    writer.EndNode();
    return std::move(writer.bytes);
  }

 private:
  void Write(std::string_view name, const ObjectState& state) {
    writer.BeginObject(name, kState);
    WritePlain("SpawnableAssetName", state.SpawnableAssetName);
    Write("Root", state.Root);
    WriteMap("Children", kTransform, state.Children);
    Write("RootComponentData", state.RootComponentData);
    WriteMap("ChildComponentData", kPrototypes, state.ChildComponentData);
    writer.EndNode();
  }

  void Write(std::string_view name, const TransformPrototype& pose) {
    writer.BeginStruct(name, kTransform);
    WritePlain("RelativePosition", pose.RelativePosition);
    WritePlain("LocalScale", pose.LocalScale);
    WritePlain("RelativeRotation", pose.RelativeRotation);
    writer.EndNode();
  }

  void Write(std::string_view name, const ComponentPrototype& prototype) {
    writer.BeginObject(name, kPrototype);
    WritePlain("Enabled", prototype.Enabled);
    Write("Type", prototype.Type);
    WriteMap("storedFields", kAny, prototype.storedFields);
    WriteMap("storedProperties", kAny, prototype.storedProperties);
    WriteMap("storedReferenceFields", kLink, prototype.storedReferenceFields);
    writer.EndNode();
  }

  void Write(std::string_view name, const Link& link) {
    writer.BeginStruct(name, kLink);
    WritePlain("UniqueIdentity", link.UniqueIdentity);
    Write("ComponentType", link.ComponentType);
    writer.EndNode();
  }

  // The first use of a class writes an object that wraps its stored name, and later uses write
  // only a reference to that object's number. If two components share a class, the second one
  // costs a single reference. No class at all becomes a null entry, which ReadType turns back into
  // nullptr.
  void Write(std::string_view name, const TypeInfo* type) {
    if (!type) return writer.Null(name);
    if (const auto seen = typeObjects.find(type); seen != typeObjects.end())
      return writer.Reference(name, seen->second);
    typeObjects[type] = writer.BeginObject(name, kType);
    writer.String("", graph::StoredName(*type));
    writer.EndNode();
  }

  void Write(std::string_view name, const Value& value) { graph::WriteBoxed(writer, name, value); }
  // WriteMap writes its values through Write, so a list of prototypes needs an overload of that
  // name to be a map's value.
  void Write(std::string_view name, const ObjectState::Prototypes& prototypes) {
    WriteArray(name, kPrototypes, prototypes);
  }

  // The type comes from T alone and no type name is written here, so ReadPlain has to be given the
  // same T for the same entry.
  template <class T>
  void WritePlain(std::string_view name, const T& value) {
    graph::WriteValue(writer, name, TypeOf<T>(), &value);
  }

  // An array is written as a typed object around one array entry with unnamed elements. Elements
  // relies on this when it goes through Content before it takes the children.
  void WriteArray(std::string_view name, const std::string& type, const auto& elements) {
    writer.BeginObject(name, type);
    writer.BeginArray(elements.size());
    for (const auto& element : elements) Write("", element);
    writer.EndArray();
    writer.EndNode();
  }

  // Wrapped like WriteArray, but each element is an unnamed, untyped structure with the entries $k
  // and $v, which ReadMap looks up. The value type becomes part of the type's name: kAny puts
  // [object, Ragmire] in the second place.
  void WriteMap(std::string_view name, const std::string& valueType, const auto& map) {
    writer.BeginObject(name, fmt::format("Map`2[[string, Ragmire],[{}]], Ragmire", valueType));
    writer.BeginArray(map.size());
    for (const auto& [key, value] : map) {
      writer.BeginStruct("", "");
      writer.String("$k", key);
      Write("$v", value);
      writer.EndNode();
    }
    writer.EndArray();
    writer.EndNode();
  }

  graph::Writer writer;
  std::unordered_map<const TypeInfo*, int> typeObjects;
};

template <class T>
T ReadPlain(Node node) {
  T value{};
  graph::ReadValue(node, TypeOf<T>(), &value);
  return value;
}

// A null collection counts as an empty one, so callers need no check of their own.
std::vector<Node> Elements(Node collection) {
  return collection.IsNull() ? std::vector<Node>() : collection.Content().Children();
}

template <class T>
std::vector<T> ReadArray(Node array, T (*read)(Node)) {
  std::vector<T> values;
  for (Node element : Elements(array)) values.push_back(read(element));
  return values;
}

/// `read` gets a value's node, and its key too if it takes one.
template <class T>
void ReadMap(Node node, OrderedMap<std::string, T>& map, auto read) {
  const std::vector<Node> pairs = Elements(node);
  // Checked before the first Add, so an oversized map costs no filling time. 4096 pairs pass and
  // 4097 are refused.
  if (pairs.size() > kLargestMap) throw graph::MalformedFile("a map is too large");
  for (Node pair : pairs) {
    const std::string key = pair["$k"].Text();
    // ReadTransform, ReadLink and ReadPrototypes need the node alone. The reader of stored values
    // also takes the key, since it finds the expected type by the member's name.
    if constexpr (std::is_invocable_v<decltype(read), Node>)
      map.Add(key, read(pair["$v"]));
    else
      map.Add(key, read(pair["$v"], key));
  }
}

// A reference shows as the object it refers to, so the second use of a class reads just like the
// first.
const TypeInfo* ReadType(Node node) {
  return node.IsNull() ? nullptr : graph::FindStoredType(node.Content().Text());
}

TransformPrototype ReadTransform(Node node) {
  return {ReadPlain<Vec2>(node["RelativePosition"]), ReadPlain<Vec3>(node["LocalScale"]),
          ReadPlain<float>(node["RelativeRotation"])};
}

Link ReadLink(Node node) { return {node["UniqueIdentity"].Guid(), ReadType(node["ComponentType"])}; }

ComponentPrototype ReadPrototype(Node node) {
  // The class has to be known before the maps are read, because readValue looks the members up in
  // it.
  ComponentPrototype prototype{ReadPlain<bool>(node["Enabled"]), ReadType(node["Type"])};
  const auto readValue = [&](Node value, const std::string& name) {
    // With no class, or no member of that name, ReadBoxed gets nullptr as the expected type. The
    // result is still added under its key.
    const Member* member = prototype.Type ? prototype.Type->FindMember(name) : nullptr;
    return graph::ReadBoxed(value, member ? member->type : nullptr);
  };
  ReadMap(node["storedFields"], prototype.storedFields, readValue);
  ReadMap(node["storedProperties"], prototype.storedProperties, readValue);
  ReadMap(node["storedReferenceFields"], prototype.storedReferenceFields, ReadLink);
  return prototype;
}

ObjectState::Prototypes ReadPrototypes(Node node) { return ReadArray(node, ReadPrototype); }

ObjectState ReadState(Node node) {
  ObjectState state{node["SpawnableAssetName"].Text(), ReadTransform(node["Root"])};
  ReadMap(node["Children"], state.Children, ReadTransform);
  state.RootComponentData = ReadPrototypes(node["RootComponentData"]);
  ReadMap(node["ChildComponentData"], state.ChildComponentData, ReadPrototypes);
  return state;
}

}  // namespace

std::string EncodeContraption(std::span<const ObjectState> states) { return Encoder().Encode(states); }

std::vector<ObjectState> DecodeContraption(std::string_view bytes) {
  // The document only views the bytes and its nodes point back to it, so the states are built in
  // full while both still exist.
  const graph::Document document(bytes);
  return ReadArray(document.Root()["ObjectStates"], ReadState);
}

}  // namespace game
