/*
 * Gathers translated texts from the source files into one CSV file and a resource that refers to
 * it. ReadRows parses a file into rows in either of two notations: a line with all languages, or a
 * "[key]" followed by indented lines of one language each. BakeTextTable then checks that the rows
 * are complete, merges them by key and writes them. An error throws with the place in the source,
 * before any product is added.
 */
#include "bake/text_table.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>

namespace bake {
namespace {

// The order is that of the cells in a short row, of Row::texts and of the columns in the CSV file,
// so all three change together.
constexpr std::array<std::string_view, 6> kLanguages = {"en", "cns", "cnt", "ru", "sp", "pt"};

struct Row {
  Place place;
  std::string key;
  std::array<std::string, kLanguages.size()> texts;
};

std::string Cell(const Place& place, std::string_view text) {
  // The table's reader finds cells by counting quotes and never unescapes one.
  if (text.find('"') != std::string_view::npos)
    throw Error(place, "write “ and ” in place of straight quotes");
  return std::string(Trim(text));
}

/// "key | en | cns | cnt | ru | sp | pt", or just the six texts when the English one is the key.
Row ReadShortRow(const Place& place, std::string_view line) {
  const auto cells = Split(line, '|');
  if (cells.size() != kLanguages.size() && cells.size() != kLanguages.size() + 1) {
    throw Error(place, fmt::format("expected [key |] {}", fmt::join(kLanguages, " | ")));
  }
  Row row{place, Cell(place, cells[0])};
  // With seven cells the texts start after the key, at 1. With six they start at 0, so the English
  // text serves as the key as well.
  const size_t first = cells.size() - kLanguages.size();
  for (size_t i = 0; i < kLanguages.size(); ++i) row.texts[i] = Cell(place, cells[first + i]);
  // A row with a key that lacks one language has six cells too, but its English lands in a Chinese column.
  const auto isAscii = [](const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c < 128; });
  };
  // In "play | Play | 开始 | 開始 | Играть | Jugar" the second cell is ASCII and the third is not,
  // which gives the shift away. A row that is ASCII throughout, such as a name, passes.
  if (first == 0 && isAscii(row.texts[1]) && !isAscii(row.texts[2]))
    throw Error(place, "a language is missing");
  return row;
}

/// "  ru text", below a "[key]".
void ReadTranslation(const Place& place, std::string_view line, Row& row) {
  // A line with a code and nothing after it leaves the text empty, which BakeTextTable reports as
  // missing.
  const std::string_view code = line.substr(0, line.find_first_of(" \t"));
  const auto language = std::find(kLanguages.begin(), kLanguages.end(), code);
  if (language == kLanguages.end()) throw Error(place, fmt::format("unknown language \"{}\"", code));
  std::string& text = row.texts[language - kLanguages.begin()];
  if (!text.empty()) throw Error(place, fmt::format("\"{}\" has two {} texts", row.key, code));
  text = Cell(place, line.substr(code.size()));
}

std::vector<Row> ReadRows(const SourceFile& source) {
  std::vector<Row> rows;
  Place place{source.label, 0};
  for (const std::string_view raw : Split(source.text, '\n')) {
    // Counted before anything is skipped, so that blank lines and comments keep the numbers true
    // to the file.
    ++place.line;
    const std::string_view line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    // The untrimmed line is tested, because only the indent marks a translation. It belongs to the
    // latest row, and below a complete short row it fails as a second text.
    if (raw[0] == ' ' || raw[0] == '\t') {
      if (rows.empty()) throw Error(place, "a translation needs a [key] above it");
      ReadTranslation(place, line, rows.back());
    } else if (line.front() == '[' && line.back() == ']' && line.find('|') == std::string_view::npos) {
      rows.push_back({place, Cell(place, line.substr(1, line.size() - 2))});
    } else {
      rows.push_back(ReadShortRow(place, line));
    }
  }
  return rows;
}

}  // namespace

void BakeTextTable(const std::vector<SourceFile>& sources, Products& products) {
  std::map<std::string, Row> table;
  for (const SourceFile& source : sources) {
    for (const Row& row : ReadRows(source)) {
      // Completeness is checked here because a "[key]" row is still being filled while its file is
      // read.
      if (row.key.empty()) throw Error(row.place, "the key is empty");
      for (size_t i = 0; i < kLanguages.size(); ++i) {
        if (row.texts[i].empty())
          throw Error(row.place, fmt::format("\"{}\" has no {} text", row.key, kLanguages[i]));
      }
      // A key already present keeps its first row. Repeating it with the same texts is allowed,
      // and a difference is reported with both places.
      const Row& first = table.emplace(row.key, row).first->second;
      if (first.texts != row.texts) {
        throw Error(row.place, fmt::format("\"{}\" reads differently at {}", row.key, first.place.Text()));
      }
    }
  }

  std::string csv = fmt::format("\"key\",\"{}\"", fmt::join(kLanguages, "\",\""));
  // The map yields its keys in sorted order, so the order of the source files does not affect the
  // rows. Every cell is quoted, which lets texts contain commas.
  for (const auto& [key, row] : table)
    csv += fmt::format("\n\"{}\",\"{}\"", key, fmt::join(row.texts, "\",\""));
  products.AddFile("localize.csv", std::move(csv));
  // The first source stands as the resource's place, so `sources` must not be empty.
  products.AddResource("Localize", {sources[0].label}, R"({"$type": "TextAsset", "file": "localize.csv"})");
}

}  // namespace bake
