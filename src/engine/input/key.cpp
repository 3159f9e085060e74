/*
 * Expands the one key list into two parallel arrays, numbers and names, and turns a key into its
 * name or back by finding it in one and reading the same index in the other. The same list
 * describes Key for reflection.
 */
#include "engine/input/key.h"

#include <algorithm>
#include <iterator>

#include "engine/reflect/describe.h"

namespace engine {
namespace {

#define X(name, code) Key::name,
constexpr Key kKeys[] = {ENGINE_KEYS(X)};
#undef X
#define X(name, code) #name,
constexpr std::string_view kNames[] = {ENGINE_KEYS(X)};
#undef X

}  // namespace

// Too many for the list of an ENUM.
RAGMIRE_DESCRIBE(Key, Enum) {
#define X(name, code) {#name, code},
  type.Enumerators({ENGINE_KEYS(X)});
#undef X
}

// Drops the first entry, so None must stay at the front of the list.
std::span<const Key> AllKeys() { return std::span(kKeys).subspan(1); }

std::string_view KeyName(Key key) {
  const Key* found = std::find(std::begin(kKeys), std::end(kKeys), key);
  return found == std::end(kKeys) ? "" : kNames[found - kKeys];
}

std::optional<Key> KeyNamed(std::string_view name) {
  const std::string_view* found = std::find(std::begin(kNames), std::end(kNames), name);
  if (found == std::end(kNames)) return std::nullopt;
  return kKeys[found - kNames];
}

}  // namespace engine
