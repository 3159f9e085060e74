#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/reflect/type_slot.h"
#include "engine/reflect/value.h"
#include "engine/scene/message.h"

namespace engine {

using Json = nlohmann::ordered_json;

enum class TypeKind : uint8_t {
  Opaque,  // not described: nothing can be done with it
  Bool,
  Integer,
  Float,
  Double,
  String,
  Enum,
  Struct,
  List,       // vector or fixed array of `element`
  Optional,   // handled as a list of at most one `element`
  Reference,  // Ref to `element`
  Asset,      // Asset of `element`
  Event,      // `element` is the first argument, if it has any
  Object,
  Component,
  Resource,
};

/// Where a member's value may come from.
enum class Persistence : uint8_t {
  Runtime,   // only from code; tools can look at it
  Authored,  // also from templates, and it is copied by `Instantiate`
  Saved,     // also from snapshots and saved files
};

/// Plain structures attached to a type or member for other code to find, such as a slider's range.
class Marks {
 public:
  template <class T>
  void Add(T mark) {
    AddShared(typeid(T), std::make_shared<T>(std::move(mark)));
  }
  /// The newest `T`, or null.
  template <class T>
  const T* Find() const {
    return static_cast<const T*>(Find(typeid(T)));
  }

 private:
  void AddShared(const std::type_info& type, std::shared_ptr<const void> mark);
  const void* Find(const std::type_info& type) const;

  std::vector<std::pair<const std::type_info*, std::shared_ptr<const void>>> marks;
};

/// A field, or a property reached through functions. `owner` is the address of the whole instance.
struct Member {
  std::string name;
  const TypeInfo* type = nullptr;
  Persistence persistence = Persistence::Runtime;
  size_t offset = 0;
  void (*get)(const void* owner, void* value) = nullptr;
  void (*set)(void* owner, const void* value) = nullptr;
  Marks marks;

  bool IsField() const { return get == nullptr; }
  bool IsWritable() const { return IsField() || set; }
  /// Fields only.
  void* Address(void* owner) const { return static_cast<std::byte*>(owner) + offset; }
  const void* Address(const void* owner) const { return static_cast<const std::byte*>(owner) + offset; }

  Value Get(const void* owner) const;
  /// Throws if the value is of another type or the member cannot be written.
  void Set(void* owner, const Value& value) const;
};

/// A member function of at most one parameter, callable without knowing its class.
struct BoundMethod {
  void (*thunk)(const BoundMethod& self, void* owner, const void* argument) = nullptr;
  alignas(void*) std::byte pointer[2 * sizeof(void*)] = {};

  void Call(void* owner, const void* argument) const { thunk(*this, owner, argument); }
};

/// A member function that event bindings and tools can call by name.
struct Operation : BoundMethod {
  std::string name;
  const TypeInfo* parameter = nullptr;
};

struct Enumerator {
  std::string name;
  int64_t value = 0;
};

/// Bits for the callbacks that a component class overrides. The first four are those of `Phase`.
namespace callback {
inline constexpr uint16_t kPhysicsStep = 1 << 0;
inline constexpr uint16_t kFrame = 1 << 1;
inline constexpr uint16_t kAfterFrame = 1 << 2;
inline constexpr uint16_t kBeforeDraw = 1 << 3;
inline constexpr uint16_t kFirstFrame = 1 << 4;
inline constexpr uint16_t kMoved = 1 << 5;
inline constexpr uint16_t kParentChanged = 1 << 6;
inline constexpr uint16_t kChildrenChanged = 1 << 7;
inline constexpr uint16_t kLayerChanged = 1 << 8;
}  // namespace callback

/// All that the registry knows of a type. Members, operations, marks and handlers include inherited ones.
struct TypeInfo {
  TypeKind kind = TypeKind::Opaque;
  const TypeInfo* base = nullptr;     // the nearest registered base
  std::vector<BoundMethod> handlers;  // by message id

  std::string name;      // stable: files store it
  std::string fullName;  // with its namespaces
  std::string mod;       // the mod that registered it; empty for the game's own
  bool builtIn = false;  // one of the engine's own classes
  const std::type_info* rtti = nullptr;
  const TypeInfo* element = nullptr;

  size_t size = 0;
  bool isSigned = false;
  bool isTrivial = false;        // can be copied as bytes
  bool holdsReferences = false;  // a `Ref` or an event binding is somewhere in it
  bool asArray = false;          // its JSON form is the array of its members

  void (*construct)(void* memory) = nullptr;  // null for abstract classes
  void (*destruct)(void* value) = nullptr;
  void (*assign)(void* to, const void* from) = nullptr;

  // Lists and optionals. The elements lie side by side; a fixed array has no `resize`.
  size_t (*count)(const void* list) = nullptr;
  void* (*elements)(void* list) = nullptr;
  void (*resize)(void* list, size_t count) = nullptr;

  // A JSON form of its own. `read` answers false to leave a value to the usual form.
  bool (*read)(const Json& json, void* value) = nullptr;
  void (*write)(const void* value, Json& json) = nullptr;

  std::vector<Member> members;
  std::vector<Operation> operations;
  std::vector<Enumerator> enumerators;
  Marks marks;

  // Components.
  uint16_t callbacks = 0;
  int order = 0;  // classes are ticked by this, then by name
  int index = 0;  // counts the registered component classes
  MessageFilter answers;

  bool IsA(const TypeInfo& other) const {
    const TypeInfo* type = this;
    while (type && type != &other) type = type->base;
    return type != nullptr;
  }
  /// Whether values of it can be made, copied and written as JSON.
  bool IsValue() const;

  /// Null when there is none.
  const Member* FindMember(std::string_view memberName) const;
  const Operation* FindOperation(std::string_view operationName) const;
  const Enumerator* FindEnumerator(std::string_view enumeratorName) const;
  const Enumerator* FindEnumerator(int64_t value) const;

  /// Assigns one value of this type to another.
  void Copy(void* to, const void* from) const;
  void* ElementAt(void* list, size_t i) const {
    return static_cast<std::byte*>(elements(list)) + i * element->size;
  }
  const void* ElementAt(const void* list, size_t i) const { return ElementAt(const_cast<void*>(list), i); }
  /// Integers and enumerations.
  int64_t ReadInteger(const void* value) const;
  void WriteInteger(void* value, int64_t number) const;
};

/// Stands for `bool` in a described list, since `std::vector<bool>` has no elements to point to.
struct Boolean {
  Boolean(bool value = false) : value(value) {}
  operator bool() const { return value; }

  bool value;
};

/// A message that some class answers.
struct MessageInfo {
  std::string name;
  MessageId id = 0;
  const TypeInfo* payload = nullptr;  // null when it carries nothing
};

/// Runs the descriptions that have not run yet: the program's own.
void RegisterTypes(std::string_view mod = "");

/// A class's description that is handed over at run time rather than queued by a static registration
/// (see `DESCRIBED_COMPONENT`).
struct TypeDescription {
  const char* name;
  const std::type_info* rtti;
  TypeInfo& (*slot)();
  void (*describe)(TypeInfo&);
};

/// Registers the classes of a library just loaded, as belonging to `mod`, and gives them in the order
/// given. Their bases may be among them or registered already. Throws std::invalid_argument, registering
/// none, if one of them is registered already or its name is taken.
std::vector<const TypeInfo*> RegisterTypes(std::span<const TypeDescription> types, std::string_view mod);
/// Every registered component, structure, enumeration and asset class, in alphabetical order.
std::span<const TypeInfo* const> AllTypes();
/// Null when there is none.
const TypeInfo* FindType(std::string_view name);
const TypeInfo* FindType(const std::type_info& rtti);
const MessageInfo* FindMessage(std::string_view name);
const std::string& MessageName(MessageId id);
/// The name of a class as the source code spells it.
std::string ReadableName(const std::type_info& rtti);

}  // namespace engine
