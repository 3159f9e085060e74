#pragma once

// Describes a type to the registry. For source files only:
//
//   COMPONENT(BeaconBehaviour) {
//     type.Saved(FIELDS(Activated, Interval));
//     type.Authored(FIELDS(Glow, Click));
//     type.Runtime(FIELDS(timeLit));
//     type.Saved(PROPERTIES(Brightness));      // Brightness() and SetBrightness()
//     type.Operations(METHODS(Toggle));        // for event bindings
//     type.Receives<msg::Use>(&BeaconBehaviour::Use);
//   }
//   STRUCT(SharpAxis) { type.Saved(FIELDS(Axis, LowerLimit, UpperLimit)); }
//   ASSET(Cartridge) { type.Authored(FIELDS(Damage, Recoil)); }
//   ENUM(EffectSize, Medium, Small, Large);
//
// A class inherits all that was said of its first base. Every public field of a component is
// named in exactly one of the three lists.

#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "engine/reflect/macros.h"
#include "engine/reflect/type_of.h"
#include "engine/scene/component.h"

namespace engine {
namespace detail {

struct MemberDeclaration {
  const char* name;
  const TypeInfo& (*type)();
  size_t offset = 0;
  void (*get)(const void*, void*) = nullptr;
  void (*set)(void*, const void*) = nullptr;
  bool lowerCamel = false;
};

struct OperationDeclaration {
  const char* name;
  BoundMethod method;
  const TypeInfo* parameter;
};

struct EnumeratorDeclaration {
  const char* name;
  int64_t value;
};

/// Queues a description until `RegisterTypes`, so that the order of static initialisation is no matter.
struct Registration {
  Registration(const char* name, const std::type_info& rtti, TypeInfo& (*slot)(),
               void (*describe)(TypeInfo&));
};

template <class Description>
const TypeDescription& DescriptionFrom() {
  static const TypeDescription description{Description::kName, &typeid(typename Description::Self),
                                           &Description::Slot, &Description::Run};
  return description;
}

template <class Self, class Method>
struct MethodShape;

template <class Self, class Result, class Class, class... Params>
struct MethodShape<Self, Result (Class::*)(Params...)> {
  static_assert(sizeof...(Params) <= 1, "at most one parameter");

  template <class Payload>
  static constexpr bool kTakes = (std::is_same_v<std::remove_cvref_t<Params>, Payload> && ...);

  static const TypeInfo* Parameter() {
    const TypeInfo* types[] = {&TypeOf<Params>()..., nullptr};
    return types[0];
  }

  template <class Method>
  static BoundMethod Bind(Method method) {
    BoundMethod bound;
    static_assert(sizeof method == sizeof bound.pointer);
    std::memcpy(bound.pointer, &method, sizeof method);
    bound.thunk = [](const BoundMethod& self, void* owner, [[maybe_unused]] const void* argument) {
      Method called;
      std::memcpy(&called, self.pointer, sizeof called);
      (static_cast<Self*>(owner)->*called)(*static_cast<const std::remove_cvref_t<Params>*>(argument)...);
    };
    return bound;
  }
};

template <class Self, class Result, class Class, class... Params>
struct MethodShape<Self, Result (Class::*)(Params...) const>
    : MethodShape<Self, Result (Class::*)(Params...)> {};

template <class Self, class Method>
OperationDeclaration DeclareOperation(const char* name, Method method) {
  return {name, MethodShape<Self, Method>::Bind(method), MethodShape<Self, Method>::Parameter()};
}

// An override that is not public cannot be named here, and so counts as well.
#define RAGMIRE_OVERRIDES(Name)                                                             \
  (requires { requires std::is_same_v<decltype(&T::On##Name), void (Component::*)()>; } ? 0 \
                                                                                        : callback::k##Name)
template <class T>
inline constexpr uint16_t kCallbacks = RAGMIRE_OVERRIDES(PhysicsStep) | RAGMIRE_OVERRIDES(Frame) |
                                       RAGMIRE_OVERRIDES(AfterFrame) | RAGMIRE_OVERRIDES(BeforeDraw) |
                                       RAGMIRE_OVERRIDES(FirstFrame) | RAGMIRE_OVERRIDES(Moved) |
                                       RAGMIRE_OVERRIDES(ParentChanged) | RAGMIRE_OVERRIDES(ChildrenChanged) |
                                       RAGMIRE_OVERRIDES(LayerChanged);
#undef RAGMIRE_OVERRIDES

/// The part of `TypeBuilder` that is compiled once.
class TypeBuilderBase {
 public:
  using Members = std::initializer_list<MemberDeclaration>;

  /// Members that snapshots keep. Templates can set them too.
  void Saved(Members members) { Add(members, Persistence::Saved); }
  /// Members that templates set and `Instantiate` copies, but snapshots leave out.
  void Authored(Members members) { Add(members, Persistence::Authored); }
  /// Members that only code sets. They can be of any type.
  void Runtime(Members members) { Add(members, Persistence::Runtime); }
  void Operations(std::initializer_list<OperationDeclaration> operations);
  void Enumerators(std::initializer_list<EnumeratorDeclaration> enumerators);

  template <class T>
  void Mark(T mark) {
    info.marks.Add(std::move(mark));
  }
  template <class T>
  void Mark(std::string_view member, T mark) {
    MarksOf(member).Add(std::move(mark));
  }

  /// Writes a structure in JSON as the array of its members; trailing ones may be left out.
  void AsArray() { info.asArray = true; }
  /// Ticks this class before (negative) or after (positive) the others. Rarely needed.
  void Order(int order) { info.order = order; }

 protected:
  explicit TypeBuilderBase(TypeInfo& info) : info(info) {}

  void Add(Members members, Persistence persistence);
  void AddHandler(std::string_view message, const TypeInfo* payload, BoundMethod handler);
  Marks& MarksOf(std::string_view member);

  TypeInfo& info;
};

}  // namespace detail

/// The `type` in the body of `COMPONENT`, `STRUCT` and `ASSET`.
template <class T>
class TypeBuilder : public detail::TypeBuilderBase {
 public:
  TypeBuilder(TypeInfo& described, TypeKind kind) : TypeBuilderBase(described) {
    info.kind = kind;
    info.size = sizeof(T);
    info.isTrivial = std::is_trivially_copyable_v<T>;
    if constexpr (std::is_default_constructible_v<T>) detail::SetLifetime<T>(info);
    if constexpr (std::is_base_of_v<Component, T>) {
      static_assert(alignof(T) <= alignof(std::max_align_t));
      info.callbacks = detail::kCallbacks<T>;
    } else if constexpr (!std::is_polymorphic_v<T> && std::is_copy_assignable_v<T>) {
      info.assign = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
    }
  }

  /// `method` takes the message's payload, or nothing.
  template <class Message, class Method>
  void Receives(Method method) {
    using Payload = typename Message::Payload;
    using Shape = detail::MethodShape<T, Method>;
    static_assert(Shape::template kTakes<Payload>, "the handler's parameter is not the message's payload");
    AddHandler(Message::kName, std::is_same_v<Payload, NoPayload> ? nullptr : &TypeOf<Payload>(),
               Shape::Bind(method));
  }

  /// Gives the type a shorter form in content: `bool Read(const Json&, T&)`, which answers false to
  /// leave a value to the usual form, and throws `ContentError` at a wrong one.
  template <bool (*Read)(const Json&, T&)>
  void ReadsWith() {
    info.read = [](const Json& json, void* value) { return Read(json, *static_cast<T*>(value)); };
  }
  template <void (*Write)(const T&, Json&)>
  void WritesWith() {
    info.write = [](const void* value, Json& json) { Write(*static_cast<const T*>(value), json); };
  }
};

}  // namespace engine

#define RAGMIRE_DESCRIBE(Type, Kind) RAGMIRE_DESCRIBE_AS(Type, Kind, RAGMIRE_JOIN(Description, __COUNTER__))
#define RAGMIRE_DESCRIBE_AS(Type, Kind, Description)                                                         \
  namespace {                                                                                                \
  struct Description {                                                                                       \
    using Self = Type;                                                                                       \
    static void Describe(::engine::TypeBuilder<Self> type);                                                  \
    static ::engine::TypeInfo& Slot() { return const_cast<::engine::TypeInfo&>(::engine::TypeOf<Self>()); }  \
    static void Run(::engine::TypeInfo& info) { Describe({info, ::engine::TypeKind::Kind}); }                \
  };                                                                                                         \
  const ::engine::detail::Registration RAGMIRE_JOIN(k, Description)(#Type, typeid(Type), &Description::Slot, \
                                                                    &Description::Run);                      \
  }                                                                                                          \
  void Description::Describe([[maybe_unused]] ::engine::TypeBuilder<Self> type)

/// Like `COMPONENT`, but registers nothing by itself: it defines `DescriptionOf(Type*)`, which a library
/// loaded at run time hands to `RegisterTypes(descriptions, mod)`. Code in a library must not register from
/// its initialisers, since loading it is not yet using it.
#define DESCRIBED_COMPONENT(Type) \
  RAGMIRE_DESCRIBE_LATER(Type, Component, RAGMIRE_JOIN(Description, __COUNTER__))
#define RAGMIRE_DESCRIBE_LATER(Type, Kind, Description)                                                     \
  namespace {                                                                                               \
  struct Description {                                                                                      \
    using Self = Type;                                                                                      \
    static constexpr const char* kName = #Type;                                                             \
    static void Describe(::engine::TypeBuilder<Self> type);                                                 \
    static ::engine::TypeInfo& Slot() { return const_cast<::engine::TypeInfo&>(::engine::TypeOf<Self>()); } \
    static void Run(::engine::TypeInfo& info) { Describe({info, ::engine::TypeKind::Kind}); }               \
  };                                                                                                        \
  }                                                                                                         \
  const ::engine::TypeDescription& DescriptionOf(Type*) {                                                   \
    return ::engine::detail::DescriptionFrom<Description>();                                                \
  }                                                                                                         \
  void Description::Describe([[maybe_unused]] ::engine::TypeBuilder<Self> type)

#define COMPONENT(Type) RAGMIRE_DESCRIBE(Type, Component)
#define STRUCT(Type) RAGMIRE_DESCRIBE(Type, Struct)
#define ASSET(Type) RAGMIRE_DESCRIBE(Type, Resource)
#define ENUM(Type, ...)                                                                               \
  RAGMIRE_DESCRIBE(Type, Enum) { type.Enumerators({RAGMIRE_EACH(RAGMIRE_ENUMERATOR, __VA_ARGS__)}); } \
  static_assert(true)

#define FIELDS(...) \
  { RAGMIRE_EACH(RAGMIRE_FIELD, __VA_ARGS__) }
/// `Charge` stands for `Charge()` and `SetCharge(value)`, and is named "Charge".
#define PROPERTIES(...) \
  { RAGMIRE_EACH(RAGMIRE_PROPERTY, __VA_ARGS__) }
/// The same, but named like a field of the engine's components: `Mass` is "mass".
#define ACCESSORS(...) \
  { RAGMIRE_EACH(RAGMIRE_ACCESSOR, __VA_ARGS__) }
/// Properties that cannot be set, for `Runtime`.
#define GETTERS(...) \
  { RAGMIRE_EACH(RAGMIRE_GETTER, __VA_ARGS__) }
#define METHODS(...) \
  { RAGMIRE_EACH(RAGMIRE_METHOD, __VA_ARGS__) }

#define RAGMIRE_ENUMERATOR(Name) \
  { #Name, static_cast < int64_t>(Self::Name) }
#define RAGMIRE_METHOD(Name) ::engine::detail::DeclareOperation<Self>(#Name, &Self::Name)
#define RAGMIRE_FIELD(Name) \
  { #Name, &::engine::TypeOf < decltype(Self::Name)>, offsetof(Self, Name) }
#define RAGMIRE_GETTER(Name) \
  { RAGMIRE_READER(Name) }
#define RAGMIRE_PROPERTY(Name) \
  { RAGMIRE_READER(Name), RAGMIRE_WRITER(Name) }
#define RAGMIRE_ACCESSOR(Name) \
  { RAGMIRE_READER(Name), RAGMIRE_WRITER(Name), true }

#define RAGMIRE_RESULT(Name) std::remove_cvref_t<decltype(std::declval<Self&>().Name())>
#define RAGMIRE_READER(Name) \
#Name, &::engine::TypeOf<RAGMIRE_RESULT(Name)>, 0, [](const void* owner, void* value) {             \
    *static_cast<RAGMIRE_RESULT(Name)*>(value) = static_cast<Self*>(const_cast<void*>(owner))->Name(); \
  }
#define RAGMIRE_WRITER(Name)                                                                \
  [](void* owner, const void* value) {                                                      \
    static_cast<Self*>(owner)->Set##Name(*static_cast<const RAGMIRE_RESULT(Name)*>(value)); \
  }
