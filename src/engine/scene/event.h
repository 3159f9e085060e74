#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/reflect/value.h"
#include "engine/scene/ref.h"

namespace engine {

struct Operation;

/// A call that content has bound to an event.
struct EventBinding {
  Ref<Entity> target;
  const Operation* operation = nullptr;
  Value argument;  // when empty, an operation that takes one gets the event's own
};

/// The part of `Event` that does not depend on its arguments.
class EventBase {
 public:
  std::vector<EventBinding> bindings;

  /// Removes every listener that `owner` added.
  void Remove(Ref<Entity> owner);
  /// Removes all listeners; the bindings stay.
  void Clear() { listeners.reset(); }
  bool IsEmpty() const { return bindings.empty() && (!listeners || listeners->empty()); }

 protected:
  using Call = std::function<void(void* const* arguments)>;

  void AddListener(Ref<Entity> owner, Call call);
  void Raise(void* const* arguments) const;

 private:
  struct Listener {
    Ref<Entity> owner;
    Call call;
  };

  // Replaced rather than changed while it is being raised.
  std::shared_ptr<std::vector<Listener>> listeners;
};

/// A list of things to call. Content can bind operations to it when it is an authored member;
/// those run first, then the listeners in the order they were added. One that throws is logged and
/// the others still run.
template <class... Args>
class Event : public EventBase {
 public:
  /// `listener` takes the event's arguments, or none. It is dropped when `owner` is destroyed;
  /// with a null owner it stays.
  template <class Listener>
  void Add(Ref<Entity> owner, Listener listener) {
    AddListener(owner, [listener]([[maybe_unused]] void* const* arguments) mutable {
      if constexpr (std::is_invocable_v<Listener&, const Args&...>)
        Apply(listener, arguments, std::index_sequence_for<Args...>{});
      else
        listener();
    });
  }
  template <class Owner, class Class, class... Params>
  void Add(Owner* owner, void (Class::*method)(Params...)) {
    Add(Ref<Entity>(owner), [owner, method](Params... params) { (owner->*method)(params...); });
  }

  void operator()(const Args&... args) const {
    if (IsEmpty()) return;
    void* const arguments[] = {const_cast<void*>(static_cast<const void*>(&args))..., nullptr};
    Raise(arguments);
  }

 private:
  template <class Listener, size_t... I>
  static void Apply(Listener& listener, [[maybe_unused]] void* const* arguments, std::index_sequence<I...>) {
    listener(*static_cast<const Args*>(arguments[I])...);
  }
};

}  // namespace engine
