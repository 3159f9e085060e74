#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <typeinfo>

namespace engine {

class Entity;
struct TypeInfo;

/// A place in the table of entities, and which of its tenants is meant. All zero means none.
struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;

  /// Null once the entity is destroyed.
  Entity* Resolve() const;
  bool operator==(const Handle&) const = default;
};

/// Whatever a `Ref` can point to: objects and components.
class Entity {
 public:
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

  /// Counts up from 1 in order of creation, so it is the same in every run with the same input.
  int InstanceId() const { return instanceId; }
  /// The registered description of its exact class.
  const TypeInfo& GetType() const { return *typeInfo; }
  Handle GetHandle() const { return ownHandle; }

  /// Searches every entity: for tools. Null when there is none.
  static Entity* FindByInstanceId(int id);

 protected:
  Entity();
  virtual ~Entity();

 private:
  friend class Engine;
  friend class Scene;

  /// Makes every reference to it false.
  void Retire();
  static void RestartInstanceIds();

  const TypeInfo* typeInfo = nullptr;
  Handle ownHandle;
  int instanceId;
};

namespace detail {

struct EntitySlot {
  Entity* entity;
  uint32_t generation;
};
extern EntitySlot* entitySlots;

[[noreturn]] void ThrowBadReference(const std::type_info& type, bool destroyed);

}  // namespace detail

inline Entity* Handle::Resolve() const {
  const detail::EntitySlot& slot = detail::entitySlots[index];
  return slot.generation == generation ? slot.entity : nullptr;
}

/// A weak reference to an object or component. It turns false when the target is destroyed, and
/// using it then throws. As a key it keeps its identity for ever and never matches a later target.
/// Store these; a plain pointer or reference is good only until the callback returns.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <std::derived_from<T> U>
  Ref(const U* target) : handle(target ? target->GetHandle() : Handle{}) {}
  template <std::derived_from<T> U>
  Ref(const U& target) : handle(target.GetHandle()) {}
  template <class U>
  requires(!std::same_as<U, T> && std::derived_from<U, T>) Ref(Ref<U> other) : handle(other.GetHandle()) {}

  /// Null when empty or destroyed.
  T* Get() const { return static_cast<T*>(handle.Resolve()); }
  T& operator*() const {
    T* target = Get();
    if (!target) [[unlikely]]
      detail::ThrowBadReference(typeid(T), handle.index != 0);
    return *target;
  }
  T* operator->() const { return &**this; }
  explicit operator bool() const { return handle.Resolve() != nullptr; }

  /// Empty unless the target is a `U`.
  template <class U>
  Ref<U> As() const {
    return dynamic_cast<U*>(handle.Resolve());
  }
  /// True if it ever had a target, even one that is now destroyed.
  bool WasSet() const { return handle.index != 0; }
  Handle GetHandle() const { return handle; }

  template <class U>
  bool operator==(Ref<U> other) const {
    return handle == other.GetHandle();
  }
  bool operator==(const Entity* other) const { return handle.Resolve() == other; }

  /// Hints for a loop over many references, which would otherwise wait on memory for each in turn: the
  /// first starts loading the table entry, the second the target, once its entry has come in.
  void PrefetchEntry() const { __builtin_prefetch(&detail::entitySlots[handle.index]); }
  void PrefetchTarget() const { __builtin_prefetch(detail::entitySlots[handle.index].entity); }

 private:
  Handle handle;
};

template <class T>
Ref(T*) -> Ref<std::remove_const_t<T>>;

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(engine::Ref<T> ref) const noexcept { return ref.GetHandle().index; }
};
