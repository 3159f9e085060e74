#pragma once

// Small pieces for templates that pass an activation along.

#include <functional>

#include "core/prelude.h"

namespace game {

class ActivationPropagation;

/// Passes activations up to the parent object. Put it only below a parent that is not itself activated,
/// since an activation of the parent reaches this child too.
class UseBubbler : public Component {
 public:
  /// Passes only the player's own single activations; continuous ones always pass.
  bool OnlyDirect = false;

  void Use(const ActivationPropagation& signal);
  void UseContinuous(const ActivationPropagation& signal);
};

/// Turns an activation into an event of the template.
class UseEventTrigger : public Component {
 public:
  engine::Event<> Event;
  bool OnlyOnce = false;
  /// Called after the event, when set.
  std::function<void()> Action;

  void Use();

 private:
  int useCount = 0;
};

/// No item has it any more; objects that were saved with it still load.
class FireExtinguisherBehaviour : public Component {
 public:
  Ref<GameObject> particleSystem;
};

}  // namespace game
