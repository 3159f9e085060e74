#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/symbol.h"

namespace game {

/// From key to text, in one language.
using LanguageTable = std::unordered_map<std::string, std::string, engine::TextHash, std::equal_to<>>;

/// Reads a table of quoted, comma-separated cells with the keys in its first column and one column for
/// each language.
class CsvLoader {
 public:
  explicit CsvLoader(std::string text) : text(std::move(text)) {}
  /// The game's own table, the text resource "Localize". Throws when it is missing.
  static CsvLoader LoadCsv();

  /// The first column whose heading contains `columnId`; without one, the keys themselves. Of two rows
  /// with one key the first counts. Doubled quotes stay doubled.
  LanguageTable GetDictionaryValues(std::string_view columnId) const;

 private:
  std::string text;
};

}  // namespace game
