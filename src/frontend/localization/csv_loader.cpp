/*
 * Cuts the localization text into lines and fields and builds a key-to-text table for one column.
 * The work is done on views into the loader's text; strings are made when a row enters the table,
 * so the table may outlive the loader.
 */
#include "frontend/localization/csv_loader.h"

#include <algorithm>
#include <vector>

#include "engine/reflect/asset.h"
#include "engine/render/text/utf8.h"

namespace game {
namespace {

constexpr char kQuote = '"';

/// Removes and returns what comes before the first `separator`, or all that is left.
std::string_view TakeUntil(std::string_view& text, std::string_view separator) {
  const std::string_view taken = text.substr(0, text.find(separator));
  // Without a separator the whole text was taken, and the minimum keeps the removal within its
  // end.
  text.remove_prefix(std::min(text.size(), taken.size() + separator.size()));
  return taken;
}

size_t FindColumn(std::string_view header, std::string_view columnId) {
  for (size_t column = 0; !header.empty(); ++column) {
    if (TakeUntil(header, "\",\"").find(columnId) != header.npos) return column;
  }
  return 0;
}

/// A comma separates when an even number of quotes follows it.
void SplitFields(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  // Starting from the parity of the whole line makes the flag tell whether an odd number of quotes
  // is still ahead. In "a,b",c the first comma has one quote after it and stays; the second has
  // none and splits.
  bool quoted = std::count(line.begin(), line.end(), kQuote) % 2 != 0;
  size_t start = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == kQuote) quoted = !quoted;
    if (line[i] != ',' || quoted) continue;
    fields.push_back(line.substr(start, i - start));
    start = i + 1;
  }
  // Pushed even for an empty line, so there is always a first field to use as the key.
  fields.push_back(line.substr(start));
}

std::string_view Unquote(std::string_view field) {
  while (field.starts_with(' ') || field.starts_with(kQuote)) field.remove_prefix(1);
  // Trimmed before the closing quotes go, or white space behind them would hide them.
  field = engine::utf8::Trim(field);
  while (field.ends_with(kQuote)) field.remove_suffix(1);
  return field;
}

}  // namespace

CsvLoader CsvLoader::LoadCsv() { return CsvLoader(engine::Load<engine::TextAsset>("Localize")->Text()); }

LanguageTable CsvLoader::GetDictionaryValues(std::string_view columnId) const {
  std::string_view rest = text;
  const size_t column = FindColumn(TakeUntil(rest, "\n"), columnId);
  LanguageTable table;
  std::vector<std::string_view> fields;
  while (!rest.empty()) {
    SplitFields(TakeUntil(rest, "\n"), fields);
    if (column < fields.size()) table.emplace(Unquote(fields[0]), Unquote(fields[column]));
  }
  return table;
}

}  // namespace game
