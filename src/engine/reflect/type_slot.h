#pragma once

namespace engine {

struct TypeInfo;

namespace detail {

template <class T>
inline TypeInfo* typeSlot = nullptr;

/// Puts an empty description into a slot, for the type's registration to fill.
TypeInfo& FillTypeSlot(TypeInfo*& slot);

template <class T>
TypeInfo& Slot() {
  return typeSlot<T> ? *typeSlot<T> : FillTypeSlot(typeSlot<T>);
}

}  // namespace detail

/// The description of a registered class, which need only be declared here.
/// `TypeOf` (type_of.h) does the same for any type.
template <class T>
const TypeInfo& TypeOfClass() {
  return detail::Slot<T>();
}

}  // namespace engine
