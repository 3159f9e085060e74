#include "engine/base/symbol.h"

#include <unordered_set>

namespace engine {

Symbol::Symbol(std::string_view wanted) {
  if (wanted.empty()) return;
  // Never destroyed: symbols in statics stay good to the very end.
  static auto& table = *new std::unordered_set<std::string, TextHash, std::equal_to<>>;
  const auto found = table.find(wanted);
  text = found != table.end() ? &*found : &*table.emplace(wanted).first;
}

const std::string& Symbol::Text() const {
  static const std::string empty;
  return text ? *text : empty;
}

}  // namespace engine
