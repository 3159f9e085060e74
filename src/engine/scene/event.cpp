/*
 * Keeps an event's listeners and raises it, bound operations first. The listener list is shared by
 * pointer: raising holds a second reference, so a call that adds or removes listeners works on a
 * fresh copy and leaves the running walk alone.
 */
#include "engine/scene/event.h"

#include "engine/reflect/type.h"
#include "engine/scene/component.h"

namespace engine {

void EventBase::AddListener(Ref<Entity> owner, Call call) {
  if (!listeners)
    listeners = std::make_shared<std::vector<Listener>>();
  else if (listeners.use_count() > 1)
    listeners = std::make_shared<std::vector<Listener>>(*listeners);
  // Dead owners are swept out only when the vector would have to grow; listeners without an owner
  // stay.
  if (listeners->size() == listeners->capacity())
    std::erase_if(*listeners,
                  [](const Listener& listener) { return listener.owner.WasSet() && !listener.owner; });
  listeners->push_back({owner, std::move(call)});
}

void EventBase::Remove(Ref<Entity> owner) {
  if (!listeners) return;
  if (listeners.use_count() > 1) listeners = std::make_shared<std::vector<Listener>>(*listeners);
  std::erase_if(*listeners, [&](const Listener& listener) { return listener.owner == owner; });
}

void EventBase::Raise(void* const* arguments) const {
  const auto raised = listeners;
  for (size_t i = 0; i < bindings.size(); ++i) {  // NOLINT(modernize-loop-convert): a call may add bindings
    const EventBinding& binding = bindings[i];
    Entity* target = binding.target.Get();
    if (!target) continue;
    const Operation& operation = *binding.operation;
    try {
      // For an event without arguments, the first entry is the closing null.
      operation.Call(target, binding.argument ? binding.argument.Data() : arguments[0]);
    } catch (...) {
      ReportCurrentException(dynamic_cast<Component*>(target), operation.name);
    }
  }
  if (!raised) return;
  for (const Listener& listener : *raised) {
    // Tested at each turn, because an earlier call in this same raise may have destroyed the
    // owner.
    if (listener.owner.WasSet() && !listener.owner) continue;
    try {
      listener.call(arguments);
    } catch (...) {
      ReportCurrentException(listener.owner.As<Component>().Get(), "an event listener");
    }
  }
}

}  // namespace engine
