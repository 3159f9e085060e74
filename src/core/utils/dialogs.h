#pragma once

// Dialogs that ask for a value and give it to the selected objects. `apply` is a member function such as
// `&Heater::SetTarget`, or any function of a `T&` and the value. It is called later, once for each component
// that is still there, so it must not capture `this`.

#include <functional>
#include <string>
#include <string_view>

#include "core/prelude.h"

namespace game::Utils {
namespace detail {

template <class Value>
using Applier = std::function<void(Component&, const Value&)>;

template <class T, class Apply>
auto ForClass(Apply apply) {
  return
      [apply](Component& target, const auto& value) { std::invoke(apply, static_cast<T&>(target), value); };
}

bool IsFirstOfTypeInSelection(const Component& component, const TypeInfo& type);
void AskForFloat(float initial, const Component& caller, const TypeInfo& type, Applier<float> apply,
                 std::string_view title, std::string_view placeholder);
void AskForText(std::string_view initial, const Component& caller, const TypeInfo& type,
                Applier<std::string> apply, std::string_view title, std::string_view placeholder);
void AskForColour(Color initial, const TypeInfo& type, Applier<Color> apply, std::string_view title,
                  std::string_view description);

}  // namespace detail

/// Whether its object is the first selected one with a component of exactly the class `T`.
template <class T>
bool IsFirstOfTypeInSelection(const T* component) {
  return detail::IsFirstOfTypeInSelection(*component, TypeOfClass<T>());
}

/// With several objects selected, only the first with exactly a `T` opens the dialog, for them all.
/// The number is always finite.
template <class T, class Apply>
void OpenFloatInputDialog(float defaultValue, T* caller, Apply apply, std::string_view title,
                          std::string_view placeholder) {
  detail::AskForFloat(defaultValue, *caller, TypeOfClass<T>(), detail::ForClass<T>(apply), title,
                      placeholder);
}

/// The same for a line of text.
template <class T, class Apply>
void OpenTextInputDialog(std::string_view defaultValue, T* caller, Apply apply, std::string_view title,
                         std::string_view placeholder) {
  detail::AskForText(defaultValue, *caller, TypeOfClass<T>(), detail::ForClass<T>(apply), title, placeholder);
}

/// `OpenColourInputDialog<Lamp>(...)`: for every selected object with a `T`, or a class derived from it.
template <class T, class Apply>
void OpenColourInputDialog(Color initialValue, std::string_view title, std::string_view description,
                           Apply apply) {
  detail::AskForColour(initialValue, TypeOfClass<T>(), detail::ForClass<T>(apply), title, description);
}

/// Asks `text`, with the buttons "Clear" and "Cancel".
void OpenConfirmActionDialog(std::function<void()> confirm, std::string_view text);

}  // namespace game::Utils
