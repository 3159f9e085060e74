#pragma once

namespace game {

/// A number that can be switched off without being forgotten. Both parts are saved.
template <class T>
struct OptionalValue {
  OptionalValue() = default;
  OptionalValue(T value) : Active(true), Value(value) {}

  bool Active = false;
  T Value = 0;
};

using OptionalFloat = OptionalValue<float>;
using OptionalInt = OptionalValue<int>;

}  // namespace game
