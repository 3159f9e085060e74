/*
 * Works on values known only by address and TypeInfo: finding members by name, reading and setting
 * them, copying, and converting integers of any width. Member::Get and Member::Set use the address
 * of a field directly and go through functions for a property. The Describe functions at the end
 * build the descriptions of scalars and wrappers for the templates in type_of.h, and what they set
 * there, such as `isTrivial` and `assign`, decides which way Copy takes.
 */
#include "engine/reflect/type.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/reflect/describe.h"

namespace engine {
namespace {

template <class T, class Test>
const T* FindIn(const std::vector<T>& list, Test test) {
  // Points into the vector, so it holds only until the list changes.
  const auto found = std::find_if(list.begin(), list.end(), test);
  return found != list.end() ? &*found : nullptr;
}

template <class T>
void SetValueOperations(TypeInfo& type) {
  detail::SetLifetime<T>(type);
  type.assign = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
}

// Two unsigned bytes give `uint16`. An enumeration also gets such a name, until its registration
// puts its own in place.
std::string ScalarName(TypeKind kind, size_t size, bool isSigned) {
  switch (kind) {
    case TypeKind::Bool: return "bool";
    case TypeKind::Float: return "float";
    case TypeKind::Double: return "double";
    case TypeKind::String: return "string";
    default: return fmt::format("{}int{}", isSigned ? "" : "u", size * 8);
  }
}

}  // namespace

void Marks::AddShared(const std::type_info& type, std::shared_ptr<const void> mark) {
  // Put in front, so that Find meets the newest mark first and a class can override an inherited
  // one.
  marks.emplace(marks.begin(), &type, std::move(mark));
}

const void* Marks::Find(const std::type_info& type) const {
  // Compares the type_info objects and not their addresses, since a shared library may bring its
  // own copy for the same type.
  const auto* found = FindIn(marks, [&](const auto& mark) { return *mark.first == type; });
  return found ? found->second.get() : nullptr;
}

Value Member::Get(const void* owner) const {
  if (IsField()) return Value(*type, Address(owner));
  Value value(*type);
  get(owner, value.Data());
  return value;
}

void Member::Set(void* owner, const Value& value) const {
  if (value.Type() != type) throw std::invalid_argument(name + " is of another type");
  if (!IsWritable()) throw std::invalid_argument(name + " cannot be set");
  IsField() ? type->Copy(Address(owner), value.Data()) : set(owner, value.Data());
}

bool TypeInfo::IsValue() const {
  switch (kind) {
    case TypeKind::Opaque:
    case TypeKind::Object:
    case TypeKind::Component:
    case TypeKind::Resource: return false;
    case TypeKind::List:
    // A list is only as good as its element: a list of numbers is a value, a list of an
    // undescribed class is not.
    case TypeKind::Optional: return element->IsValue();
    case TypeKind::Struct: return isTrivial || (construct && assign);
    default: return true;
  }
}

const Member* TypeInfo::FindMember(std::string_view memberName) const {
  return FindIn(members, [&](const Member& member) { return member.name == memberName; });
}

const Operation* TypeInfo::FindOperation(std::string_view operationName) const {
  return FindIn(operations, [&](const Operation& operation) { return operation.name == operationName; });
}

const Enumerator* TypeInfo::FindEnumerator(std::string_view enumeratorName) const {
  return FindIn(enumerators, [&](const Enumerator& enumerator) { return enumerator.name == enumeratorName; });
}

const Enumerator* TypeInfo::FindEnumerator(int64_t value) const {
  return FindIn(enumerators, [&](const Enumerator& enumerator) { return enumerator.value == value; });
}

void TypeInfo::Copy(void* to, const void* from) const {
  if (to == from) return;
  if (isTrivial) {
    std::memcpy(to, from, size);
  } else if (assign) {
    assign(to, from);
  } else if (count) {
    const size_t length = count(from);
    // A fixed array has no `resize` and needs none, as both sides have the same length. For an
    // optional, this step empties the target or gives it a value to copy into.
    if (resize && length != count(to)) resize(to, length);
    for (size_t i = 0; i < length; ++i) element->Copy(ElementAt(to, i), ElementAt(from, i));
  } else {
    throw std::logic_error("A value of a type that is not registered cannot be copied");
  }
}

int64_t TypeInfo::ReadInteger(const void* value) const {
  static_assert(std::endian::native == std::endian::little);
  uint64_t bits = 0;
  std::memcpy(&bits, value, size);
  // Moves the sign bit to the top and back, which spreads it. The int8 -1 is read as 255, shifted
  // up by 56 and down again, and gives -1. An unsigned byte stays 255.
  const size_t unused = 64 - size * 8;
  return isSigned ? static_cast<int64_t>(bits << unused) >> unused : static_cast<int64_t>(bits);
}

// Stores the low bytes only, so a number too large for the type is cut: 300 in one byte becomes
// 44.
void TypeInfo::WriteInteger(void* value, int64_t number) const { std::memcpy(value, &number, size); }

TypeInfo& detail::FillTypeSlot(TypeInfo*& slot) { return *(slot = new TypeInfo); }

const TypeInfo& detail::DescribeScalar(TypeInfo*& slot, TypeKind kind, size_t size, bool isSigned) {
  TypeInfo& type = FillTypeSlot(slot);
  type.kind = kind;
  type.name = type.fullName = ScalarName(kind, size, isSigned);
  type.size = size;
  type.isSigned = isSigned;
  type.isTrivial = kind != TypeKind::String;
  if (kind == TypeKind::String) SetValueOperations<std::string>(type);
  return type;
}

TypeInfo& detail::DescribeWrapper(TypeInfo*& slot, TypeKind kind, size_t size, const TypeInfo* element) {
  TypeInfo& type = FillTypeSlot(slot);
  type.kind = kind;
  type.size = size;
  type.element = element;
  type.isTrivial = kind == TypeKind::Reference;
  // These two start the search for reference holders. Lists, optionals and structures get the flag
  // at registration.
  type.holdsReferences = kind == TypeKind::Reference || kind == TypeKind::Event;
  // Whatever they point to, all assets share one layout, and so do all events.
  if (kind == TypeKind::Asset) SetValueOperations<std::shared_ptr<Resource>>(type);
  if (kind == TypeKind::Event) {
    SetLifetime<EventBase>(type);
    // Only the bindings are copied. Whatever else the target event holds stays as it was.
    type.assign = [](void* to, const void* from) {
      static_cast<EventBase*>(to)->bindings = static_cast<const EventBase*>(from)->bindings;
    };
  }
  return type;
}

}  // namespace engine
