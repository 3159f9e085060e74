/*
 * Finds the TypeInfo of a C++ type. TypeOf keeps it in one slot per type and, while that is empty,
 * lets the matching Shape fill it. The Shapes of lists, optionals and events call TypeOf again for
 * what they contain, so nested types are described from the inside out. They also supply the
 * functions through which type.cpp and the JSON code reach elements without knowing the C++ type.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/reflect/asset.h"
#include "engine/reflect/type.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace engine {

// Declared ahead, because the Shapes below call it and its definition needs them in turn.
template <class T>
const TypeInfo& TypeOf();

namespace detail {

/// These fill a slot with a description that needs no registration.
const TypeInfo& DescribeScalar(TypeInfo*& slot, TypeKind kind, size_t size, bool isSigned);
// Not const, so that the Shapes of lists and optionals can add their functions.
TypeInfo& DescribeWrapper(TypeInfo*& slot, TypeKind kind, size_t size, const TypeInfo* element);

template <class T>
void SetLifetime(TypeInfo& type) {
  // Builds in memory that the caller provides, which must be large enough and aligned for T. The
  // parentheses matter: plain numbers start at zero.
  type.construct = [](void* memory) { new (memory) T(); };
  type.destruct = [](void* value) { static_cast<T*>(value)->~T(); };
}

template <class T>
struct Shape {
  static const TypeInfo& Describe(TypeInfo*& slot) {
    // The order counts: bool is an integral type too and has to be tested before the integers. A
    // class that matches nothing gets an empty description, which is `Opaque`.
    if constexpr (std::is_enum_v<T>)
      return DescribeScalar(slot, TypeKind::Enum, sizeof(T), std::is_signed_v<std::underlying_type_t<T>>);
    else if constexpr (std::is_same_v<T, bool>)
      return DescribeScalar(slot, TypeKind::Bool, sizeof(T), false);
    else if constexpr (std::is_integral_v<T>)
      return DescribeScalar(slot, TypeKind::Integer, sizeof(T), std::is_signed_v<T>);
    else if constexpr (std::is_floating_point_v<T>)
      return DescribeScalar(slot, std::is_same_v<T, float> ? TypeKind::Float : TypeKind::Double, sizeof(T),
                            true);
    else if constexpr (std::is_same_v<T, std::string>)
      return DescribeScalar(slot, TypeKind::String, sizeof(T), false);
    else
      return FillTypeSlot(slot);
  }
};

template <>
struct Shape<Boolean> {
  static const TypeInfo& Describe(TypeInfo*& slot) {
    // Shares the description of bool, so a Boolean is read and written as one. This relies on its
    // single bool member being all it holds.
    return *(slot = const_cast<TypeInfo*>(&TypeOf<bool>()));
  }
};

template <class T>
struct Shape<Ref<T>> {
  static const TypeInfo& Describe(TypeInfo*& slot) {
    return DescribeWrapper(slot, TypeKind::Reference, sizeof(Ref<T>), &TypeOfClass<T>());
  }
};

template <class T>
struct Shape<Asset<T>> {
  static const TypeInfo& Describe(TypeInfo*& slot) {
    return DescribeWrapper(slot, TypeKind::Asset, sizeof(Asset<T>), &TypeOfClass<T>());
  }
};

template <class... Args>
struct Shape<Event<Args...>> {
  static const TypeInfo& Describe(TypeInfo*& slot) {
    // Stays null for an event without arguments. Further arguments are not recorded.
    const TypeInfo* first = nullptr;
    if constexpr (sizeof...(Args) > 0) first = &TypeOf<std::tuple_element_t<0, std::tuple<Args...>>>();
    return DescribeWrapper(slot, TypeKind::Event, sizeof(EventBase), first);
  }
};

// The elements must be makeable and copyable. `std::vector<bool>` packs its bits and has no bool
// to point to, so it falls back to the general Shape and is `Opaque`.
template <class T>
requires(std::is_default_constructible_v<T>&& std::is_copy_constructible_v<T> &&
         !std::is_same_v<T, bool>) struct Shape<std::vector<T>> {
  using List = std::vector<T>;
  static const TypeInfo& Describe(TypeInfo*& slot) {
    TypeInfo& type = DescribeWrapper(slot, TypeKind::List, sizeof(List), &TypeOf<T>());
    SetLifetime<List>(type);
    type.count = [](const void* list) { return static_cast<const List*>(list)->size(); };
    type.elements = [](void* list) -> void* { return static_cast<List*>(list)->data(); };
    // Starts a new list, so the old elements are gone and all are defaults. Callers have to fill
    // in every one, as Copy does.
    type.resize = [](void* list, size_t count) { *static_cast<List*>(list) = List(count); };
    return type;
  }
};

template <class T, size_t N>
requires std::is_default_constructible_v<T>
struct Shape<std::array<T, N>> {
  static const TypeInfo& Describe(TypeInfo*& slot) {
    TypeInfo& type = DescribeWrapper(slot, TypeKind::List, sizeof(std::array<T, N>), &TypeOf<T>());
    SetLifetime<std::array<T, N>>(type);
    // The length is part of the type, so the list itself is not looked at. With no `resize`, a
    // caller must test for it before use.
    type.count = [](const void*) { return N; };
    type.elements = [](void* list) { return list; };
    return type;
  }
};

template <class T>
requires std::is_default_constructible_v<T>
struct Shape<std::optional<T>> {
  using Maybe = std::optional<T>;
  static const TypeInfo& Describe(TypeInfo*& slot) {
    TypeInfo& type = DescribeWrapper(slot, TypeKind::Optional, sizeof(Maybe), &TypeOf<T>());
    SetLifetime<Maybe>(type);
    type.count = [](const void* maybe) -> size_t { return static_cast<const Maybe*>(maybe)->has_value(); };
    // Requires a value to be present, so callers ask `count` first.
    type.elements = [](void* maybe) -> void* { return &**static_cast<Maybe*>(maybe); };
    type.resize = [](void* maybe, size_t count) {
      // Emptied even when a value is wanted, so that it starts from the default and not from the
      // old one.
      static_cast<Maybe*>(maybe)->reset();
      if (count) static_cast<Maybe*>(maybe)->emplace();
    };
    return type;
  }
};

}  // namespace detail

/// The description of any type. A class that was never registered is `Opaque`.
template <class T>
const TypeInfo& TypeOf() {
  using Plain = std::remove_cvref_t<T>;
  // References and const are stripped first, so `const int&` and `int` share a slot. One
  // description per type is what allows types to be compared by address.
  TypeInfo*& slot = detail::typeSlot<Plain>;
  return slot ? *slot : detail::Shape<Plain>::Describe(slot);
}

template <class T>
Value Box(const T& value) {
  return Value(TypeOf<T>(), &value);
}

/// Null unless the value is exactly a `T`.
template <class T>
const T* Unbox(const Value& value) {
  // No conversion takes place: a boxed int is not found as a float. Boolean and bool do match, as
  // they share a description.
  return value.Type() == &TypeOf<T>() ? static_cast<const T*>(value.Data()) : nullptr;
}

/// The registered name of an enumerator, or its number.
template <class Enum>
std::string EnumName(Enum value) {
  // With no enumerator for 7, the answer is the text `7`.
  const Enumerator* found = TypeOf<Enum>().FindEnumerator(static_cast<int64_t>(value));
  return found ? found->name : std::to_string(static_cast<int64_t>(value));
}

}  // namespace engine
