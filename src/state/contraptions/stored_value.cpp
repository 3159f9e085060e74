/*
 * Converts reflected C++ values to and from graph entries, choosing the form by the kind of type.
 * Sequences become an object around an array, records a struct of members, and the rest single
 * scalars. WriteValue and WriteContent call each other for nested types, and ReadValue mirrors
 * them with ReadSequence and ReadRecord. The boxed pair adds an object that carries the type's
 * name. Reading fills a value in place, so a member that is null or absent in the file keeps what
 * it had.
 */
#include "state/contraptions/stored_value.h"

#include <bit>
#include <cstring>

#include "engine/reflect/type_of.h"

namespace game::graph {
namespace {

using engine::Guid;

constexpr std::string_view kOwnModule = "Ragmire";

bool IsGuid(const TypeInfo& type) { return &type == &TypeOf<Guid>(); }
bool IsSequence(const TypeInfo& type) {
  return type.kind == TypeKind::List || type.kind == TypeKind::Optional;
}
bool IsRecord(const TypeInfo& type) { return type.kind == TypeKind::Struct && !IsGuid(type); }
// Sequences of these are stored as one block of bytes. Strings and enums are not among them and
// get an entry per element.
bool IsPrimitive(const TypeInfo& type) {
  return IsGuid(type) || type.kind == TypeKind::Bool || type.kind == TypeKind::Integer ||
         type.kind == TypeKind::Float || type.kind == TypeKind::Double;
}
/// These are stored as their numbers alone, without names.
bool IsTuple(const TypeInfo& type) {
  return &type == &TypeOf<Vec2>() || &type == &TypeOf<Vec3>() || &type == &TypeOf<Color>() ||
         &type == &TypeOf<LayerMask>();
}

Code IntegerCode(const TypeInfo& type) {
  constexpr Code kCodes[2][4] = {{Code::UInt8, Code::UInt16, Code::UInt32, Code::UInt64},
                                 {Code::Int8, Code::Int16, Code::Int32, Code::Int64}};
  // The size must be 1, 2, 4 or 8, whose trailing zeros are 0 to 3: a signed type of 4 bytes picks
  // row 1, column 2, Int32.
  return kCodes[type.isSigned][std::countr_zero(type.size)];
}

void WriteScalar(Writer& writer, std::string_view name, const TypeInfo& type, const void* value) {
  switch (type.kind) {
    case TypeKind::Bool: return writer.Scalar(name, Code::Boolean, value, type.size);
    case TypeKind::Integer: return writer.Scalar(name, IntegerCode(type), value, type.size);
    case TypeKind::Float: return writer.Scalar(name, Code::Float, value, type.size);
    case TypeKind::Double: return writer.Scalar(name, Code::Double, value, type.size);
    case TypeKind::String: return writer.String(name, *static_cast<const std::string*>(value));
    case TypeKind::Enum: {
      // Widened to 8 bytes whatever the enum's own size, so the entry does not depend on it.
      const int64_t number = type.ReadInteger(value);
      return writer.Scalar(name, Code::UInt64, &number, sizeof number);
    }
    default: {
      // Other kinds are written as null, which ReadValue passes over.
      if (!IsGuid(type)) return writer.Null(name);
      const Guid stored = SwapByteOrder(*static_cast<const Guid*>(value));
      return writer.Scalar(name, Code::Guid, &stored, sizeof stored);
    }
  }
}

void WriteSequence(Writer& writer, const TypeInfo& type, const void* list) {
  const TypeInfo& element = *type.element;
  const size_t count = type.count(list);
  if (!IsPrimitive(element)) {
    writer.BeginArray(count);
    for (size_t i = 0; i < count; ++i) WriteValue(writer, "", element, type.ElementAt(list, i));
    writer.EndArray();
  } else if (IsGuid(element)) {
    std::vector<Guid> stored;
    for (size_t i = 0; i < count; ++i)
      stored.push_back(SwapByteOrder(*static_cast<const Guid*>(type.ElementAt(list, i))));
    writer.PrimitiveArray(stored.data(), count, element.size);
  } else {
    // Copies the block from the first element on, so a sequence must keep its elements side by
    // side. An empty one has no first element to ask for.
    writer.PrimitiveArray(count > 0 ? type.ElementAt(list, 0) : nullptr, count, element.size);
  }
}

/// What stands between the start of a value's node and its end.
void WriteContent(Writer& writer, const TypeInfo& type, const void* value) {
  if (IsSequence(type)) return WriteSequence(writer, type, value);
  if (!IsRecord(type)) return WriteScalar(writer, "", type, value);
  for (const Member& member : type.members)
    if (member.IsField() && member.persistence != Persistence::Runtime)
      WriteValue(writer, IsTuple(type) ? "" : member.name, *member.type, member.Address(value));
}

void Resize(const TypeInfo& type, void* list, size_t count) {
  // Without a resize function the length is fixed. The count is compared afterwards in both cases,
  // since a sequence may not take the length asked for.
  if (type.resize) type.resize(list, count);
  if (type.count(list) != count) throw MalformedFile("an array has the wrong length");
}

void ReadSequence(Node node, const TypeInfo& type, void* list) {
  const TypeInfo& element = *type.element;
  if (!IsPrimitive(element)) {
    const std::vector<Node> children = node.Children();
    Resize(type, list, children.size());
    for (size_t i = 0; i < children.size(); ++i) ReadValue(children[i], element, type.ElementAt(list, i));
    return;
  }
  const std::string_view bytes = node.Elements(element.size);
  Resize(type, list, bytes.size() / element.size);
  for (size_t i = 0; i < type.count(list); ++i) {
    void* value = type.ElementAt(list, i);
    // A byte other than 0 or 1 must not be copied into a bool, so it is compared with zero
    // instead.
    if (element.kind == TypeKind::Bool)
      *static_cast<bool*>(value) = bytes[i] != 0;
    else
      std::memcpy(value, bytes.data() + i * element.size, element.size);
    if (IsGuid(element)) *static_cast<Guid*>(value) = SwapByteOrder(*static_cast<Guid*>(value));
  }
}

/// Members that the file lacks keep their defaults, and those that the structure lacks are passed over.
void ReadRecord(Node node, const TypeInfo& type, void* value) {
  const std::vector<Node> children = node.Children();
  // Tuple members are matched by position, so the counts must agree before the type's members are
  // indexed below.
  if (IsTuple(type) && children.size() != type.members.size())
    throw MalformedFile("a vector has the wrong length");
  for (size_t i = 0; i < children.size(); ++i) {
    const Member* member = IsTuple(type) ? &type.members[i] : type.FindMember(children[i].Name());
    if (member && member->IsField() && member->persistence != Persistence::Runtime)
      ReadValue(children[i], *member->type, member->Address(value));
  }
}

// A list of lists ends in "[][]". An optional is named like a list of its element, so the two
// share a stored name.
std::string PlainName(const TypeInfo& type) {
  return IsSequence(type) ? PlainName(*type.element) + "[]" : type.name;
}

}  // namespace

std::string StoredName(const TypeInfo& type) {
  return fmt::format("{}, {}", PlainName(type), type.mod.empty() ? kOwnModule : type.mod);
}

const TypeInfo* FindStoredType(std::string_view storedName) {
  // The module after the comma is ignored. Without a comma, find gives npos and the whole name is
  // kept.
  const std::string_view name = storedName.substr(0, storedName.find(','));
  for (const TypeInfo* scalar :
       {&TypeOf<float>(), &TypeOf<bool>(), &TypeOf<int32_t>(), &TypeOf<std::string>(), &TypeOf<double>(),
        &TypeOf<uint32_t>(), &TypeOf<int8_t>(), &TypeOf<uint8_t>(), &TypeOf<int16_t>(), &TypeOf<uint16_t>(),
        &TypeOf<int64_t>(), &TypeOf<uint64_t>()})
    if (scalar->name == name) return scalar;
  return FindType(name);
}

void WriteValue(Writer& writer, std::string_view name, const TypeInfo& type, const void* value) {
  if (IsSequence(type))
    writer.BeginObject(name, StoredName(type));
  else if (IsRecord(type))
    writer.BeginStruct(name, StoredName(type));
  else
    return WriteScalar(writer, name, type, value);
  WriteContent(writer, type, value);
  writer.EndNode();
}

void ReadValue(Node node, const TypeInfo& type, void* value) {
  if (node.IsNull()) return;
  if (IsSequence(type)) return ReadSequence(node.Content(), type, value);
  if (IsRecord(type)) return ReadRecord(node, type, value);
  switch (type.kind) {
    case TypeKind::Bool: *static_cast<bool*>(value) = node.Integer() != 0; break;
    case TypeKind::Enum:
    case TypeKind::Integer: type.WriteInteger(value, node.Integer()); break;
    // Number also takes integer entries, so a member that was once an integer still loads as a
    // float. The reverse throws in Integer.
    case TypeKind::Float: *static_cast<float*>(value) = static_cast<float>(node.Number()); break;
    case TypeKind::Double: *static_cast<double*>(value) = node.Number(); break;
    case TypeKind::String: *static_cast<std::string*>(value) = node.Text(); break;
    default:
      if (IsGuid(type)) *static_cast<Guid*>(value) = node.Guid();
  }
}

void WriteBoxed(Writer& writer, std::string_view name, const Value& value) {
  if (!value) return writer.Null(name);
  // Unlike WriteValue, this makes an object even of a record or a scalar, as the type's name needs
  // a node to sit on.
  writer.BeginObject(name, StoredName(*value.Type()));
  WriteContent(writer, *value.Type(), value.Data());
  writer.EndNode();
}

Value ReadBoxed(Node node, const TypeInfo* expected) {
  // The expected type is tried first, by its full stored name, because an array type can be found
  // no other way.
  const TypeInfo* type =
      expected && StoredName(*expected) == node.TypeName() ? expected : FindStoredType(node.TypeName());
  if (!type || !type->IsValue()) return {};
  Value value(*type);
  // A boxed scalar is the object's nameless child, hence Content. Sequences and records go in
  // whole: ReadValue finds the array itself, and a record's members are the object's own children.
  ReadValue(IsSequence(*type) || IsRecord(*type) ? node : node.Content(), *type, value.Data());
  return value;
}

}  // namespace game::graph
