#pragma once

#include <vector>

#include "core/prelude.h"

namespace game {

/// A component that is ticked by a `BehaviourManager` rather than by the engine.
template <class T>
concept IManagedBehaviour = requires(T& element) {
  element.ManagedUpdate();
  element.ManagedFixedUpdate();
  element.ManagedLateUpdate();
  { element.ShouldUpdate() } -> std::convertible_to<bool>;
};

/// Ticks every element of a shared list, in the list's order and without a virtual call for each.
template <IManagedBehaviour T>
class BehaviourManager : public Component {
 public:
  /// The live list: what is appended during a pass is ticked in that pass.
  virtual const std::vector<Ref<T>>& GetCollection() = 0;

  void OnFrame() override { Pass<&T::ManagedUpdate>("ManagedUpdate"); }
  void OnPhysicsStep() override { Pass<&T::ManagedFixedUpdate>("ManagedFixedUpdate"); }
  void OnAfterFrame() override { Pass<&T::ManagedLateUpdate>("ManagedLateUpdate"); }

 private:
  // How far ahead the memory of the elements is asked for: their table entries, then the elements.
  static constexpr size_t kEntriesAhead = 16;
  static constexpr size_t kElementsAhead = 8;

  template <auto Step>
  void Pass(std::string_view name) {
    const std::vector<Ref<T>>& elements = GetCollection();
    for (size_t i = 0; i < elements.size(); ++i) {
      if (i + kEntriesAhead < elements.size()) elements[i + kEntriesAhead].PrefetchEntry();
      if (i + kElementsAhead < elements.size()) elements[i + kElementsAhead].PrefetchTarget();
      T* element = elements[i].Get();
      if (element && element->ShouldUpdate()) Guarded(element, name, [element] { (element->*Step)(); });
    }
  }
};

}  // namespace game
