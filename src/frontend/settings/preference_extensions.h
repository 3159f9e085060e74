#pragma once

#include <string>
#include <string_view>

#include "engine/reflect/type_of.h"
#include "frontend/settings/preferences.h"

/// The fields of a `Preferences` record by name, for controls that are given one as their key. An unknown
/// name or a value of another type than the field's throws `std::invalid_argument` and changes nothing.
namespace game::PreferenceExtensions {

/// Without `expected`, a field of any type will do.
const Member& GetField(std::string_view name, const TypeInfo* expected = nullptr);

Value GetByName(const Preferences& record, std::string_view name);
void SetByName(Preferences& record, std::string_view name, const Value& value);

template <class T>
T GetByName(const Preferences& record, std::string_view name) {
  return *static_cast<const T*>(GetField(name, &TypeOf<T>()).Address(&record));
}

template <class T>
void SetByName(Preferences& record, std::string_view name, const T& value) {
  *static_cast<T*>(GetField(name, &TypeOf<T>()).Address(&record)) = value;
}

inline float GetFloat(const Preferences& record, std::string_view name) {
  return GetByName<float>(record, name);
}

inline std::string GetString(const Preferences& record, std::string_view name) {
  return GetByName<std::string>(record, name);
}

}  // namespace game::PreferenceExtensions
