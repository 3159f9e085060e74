#pragma once

#include "core/prelude.h"

namespace game::Utils {

/// The first element with the smallest key, or an empty value when no key is below the largest float.
template <class Collection, class Key>
auto GetMin(const Collection& elements, Key key) {
  std::remove_cvref_t<decltype(*std::begin(elements))> best{};
  float bestKey = kLargestFloat;
  for (const auto& element : elements) {
    const float elementKey = key(element);
    if (elementKey < bestKey) {
      best = element;
      bestKey = elementKey;
    }
  }
  return best;
}

/// Adds to a set everything in a sequence.
void AddRange(auto& set, const auto& values) { set.insert(std::begin(values), std::end(values)); }

template <class T>
bool HasComponent(Ref<GameObject> object) {
  return static_cast<bool>(object->GetComponent<T>());
}

}  // namespace game::Utils
