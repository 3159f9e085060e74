#pragma once

#include <functional>

#include "core/prelude.h"

namespace engine {
class Collider;
}

namespace game {

/// Hands on what enters and leaves the trigger area on its object, to whoever set the callbacks.
class TriggerEventBehaviour : public Component {
 public:
  using Callback = std::function<void(Ref<Collider>)>;

  /// Either may be left empty. Setting one replaces the last.
  void SetOnEnter(Callback callback) { onEnter = std::move(callback); }
  void SetOnExit(Callback callback) { onExit = std::move(callback); }

  void OnTriggerEnter2D(Ref<Collider> other) const {
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit2D(Ref<Collider> other) const {
    if (onExit) onExit(other);
  }

 private:
  Callback onEnter;
  Callback onExit;
};

}  // namespace game
