/*
 * Keeps the stored values as one JSON object in memory, read on first use and written back whole
 * after a change. Readers look keys up through Find, writers go through Set or Remove, and all of
 * them reach the object by All, which loads it when needed. Unload only empties the cache and
 * writes nothing.
 */
#include "engine/platform/store.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/platform/files.h"
#include "engine/platform/host.h"
#include "engine/platform/log.h"

namespace engine::store {
namespace {

using Values = nlohmann::json;

std::optional<Values> loaded;

std::filesystem::path File() { return host::PersistentFolder() / "store.json"; }

Values Load() {
  try {
    if (!std::filesystem::exists(File())) return Values::object();
    // Stored values are plain numbers and texts. What lies deeper is dropped as it is read, as copying a
    // deeply nested value would overflow the stack.
    Values values =
        Values::parse(ReadFile(File()), [](int depth, Values::parse_event_t, Values&) { return depth <= 1; });
    // Throws if the file holds something other than an object, such as a bare list, and the store
    // then starts empty.
    return std::move(values.get_ref<Values::object_t&>());
  } catch (const std::exception& failure) {
    LogWarning("The stored values cannot be read: {}", failure.what());
    return Values::object();
  }
}

Values& All() {
  if (!loaded) loaded = Load();
  return *loaded;
}

const Values& Find(std::string_view key) {
  // A default value is null, which fails the type checks of the getters, so they return the
  // caller's default. A null in the file counts as absent too.
  static const Values absent;
  const auto found = All().find(key);
  return found == All().end() ? absent : *found;
}

void Save() {
  try {
    // Text that is not valid UTF-8 gets replacement characters; by default dump would throw and
    // nothing would be saved.
    WriteFile(File(), All().dump(2, ' ', false, Values::error_handler_t::replace));
  } catch (const std::exception& failure) {
    LogError("The stored values cannot be written: {}", failure.what());
  }
}

void Set(std::string_view key, Values value) {
  Values& slot = All()[std::string(key)];
  // The library finds 1 and 1.0 equal, so the types are compared too: otherwise SetFloat over a
  // stored integer 1 would change nothing, and GetFloat would go on returning its default.
  if (slot.type() == value.type() && slot == value) return;
  slot = std::move(value);
  Save();
}

}  // namespace

bool Has(std::string_view key) { return !Find(key).is_null(); }

int GetInt(std::string_view key, int absent) {
  const Values& value = Find(key);
  return value.is_number_integer() ? value.get<int>() : absent;
}

float GetFloat(std::string_view key, float absent) {
  const Values& value = Find(key);
  return value.is_number_float() ? value.get<float>() : absent;
}

std::string GetString(std::string_view key, std::string_view absent) {
  const Values& value = Find(key);
  return value.is_string() ? value.get<std::string>() : std::string(absent);
}

void SetInt(std::string_view key, int value) { Set(key, value); }
void SetFloat(std::string_view key, float value) { Set(key, value); }
void SetString(std::string_view key, std::string_view value) { Set(key, value); }

void Remove(std::string_view key) {
  if (All().erase(std::string(key)) > 0) Save();
}

void Unload() { loaded.reset(); }

}  // namespace engine::store
