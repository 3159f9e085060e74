#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/ref.h"

namespace game {

/// One of the events that mods subscribe to: each subscriber hears the sender and one argument, in the order
/// of subscription. Unlike `Event`, nothing here catches a subscriber's failure: it reaches whoever raised
/// the event. Subscribing swaps in a new list in one step, so that subscriptions made on other threads at the
/// same time do not lose each other.
template <class Arg>
class ModEvent {
 public:
  using Handler = std::function<void(engine::Ref<engine::Entity> sender, const Arg& argument)>;

  ModEvent() = default;
  ModEvent(const ModEvent&) = delete;
  ModEvent& operator=(const ModEvent&) = delete;

  /// `listener` takes (sender, argument), the argument alone, or nothing. It is dropped once `owner` is
  /// destroyed; with a null owner it stays until it is removed or the events are cleared.
  template <class Listener>
  void Add(engine::Ref<engine::Entity> owner, Listener listener) {
    Handler call = [listener = std::move(listener)](engine::Ref<engine::Entity> sender,
                                                    const Arg& argument) mutable {
      if constexpr (std::is_invocable_v<Listener&, engine::Ref<engine::Entity>, const Arg&>)
        listener(sender, argument);
      else if constexpr (std::is_invocable_v<Listener&, const Arg&>)
        listener(argument);
      else
        listener();
    };
    Change([&](List& list) {
      std::erase_if(
          list, [](const Subscriber& subscriber) { return subscriber.owner.WasSet() && !subscriber.owner; });
      list.push_back({owner, call});
    });
  }
  /// Every subscription that `owner` made.
  void Remove(engine::Ref<engine::Entity> owner) {
    Change([&](List& list) {
      std::erase_if(list, [&](const Subscriber& subscriber) { return subscriber.owner == owner; });
    });
  }
  void Clear() { subscribers.store(nullptr); }
  bool IsEmpty() const {
    const auto list = subscribers.load();
    return !list || list->empty();
  }

  /// Calls the subscribers of the moment; those added meanwhile wait for the next time.
  void Invoke(engine::Ref<engine::Entity> sender, const Arg& argument) const {
    const auto list = subscribers.load();
    if (!list) return;
    for (const Subscriber& subscriber : *list) {
      if (subscriber.owner.WasSet() && !subscriber.owner) continue;
      subscriber.call(sender, argument);
    }
  }

 private:
  struct Subscriber {
    engine::Ref<engine::Entity> owner;
    Handler call;
  };
  using List = std::vector<Subscriber>;

  template <class Edit>
  void Change(Edit edit) {
    std::shared_ptr<const List> seen = subscribers.load();
    std::shared_ptr<const List> changed;
    do {
      auto copy = seen ? std::make_shared<List>(*seen) : std::make_shared<List>();
      edit(*copy);
      changed = std::move(copy);
    } while (!subscribers.compare_exchange_weak(seen, changed));
  }

  std::atomic<std::shared_ptr<const List>> subscribers;
};

}  // namespace game
