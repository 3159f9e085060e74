/*
 * Finds preference fields by name through reflection and checks the type before a field is handed
 * out.
 */
#include "frontend/settings/preference_extensions.h"

#include <fmt/format.h>

#include <stdexcept>

namespace game::PreferenceExtensions {

const Member& GetField(std::string_view name, const TypeInfo* expected) {
  const Member* field = TypeOf<Preferences>().FindMember(name);
  if (!field) throw std::invalid_argument(fmt::format("There is no preference field {}", name));
  // Types are compared by identity, without conversion: an int does not fit a float field. In the
  // message, "Got" is the caller's type and "expected" the field's own.
  if (expected && expected != field->type) {
    throw std::invalid_argument(
        fmt::format("Attempt to get preference field with a type mismatch. Got {}, expected {}",
                    expected->name, field->type->name));
  }
  return *field;
}

Value GetByName(const Preferences& record, std::string_view name) { return GetField(name).Get(&record); }

void SetByName(Preferences& record, std::string_view name, const Value& value) {
  GetField(name, value.Type()).Set(&record, value);
}

}  // namespace game::PreferenceExtensions
