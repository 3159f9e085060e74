/*
 * Keeps the unlocked entries in one list in memory: adding and testing work on that list, and the
 * two file functions write it out or replace it. The list holds digests and not names, so a test
 * hashes the name again and compares. Adding does not touch the file, so an unlock outlasts the
 * session only once the list has been serialised.
 */
#include "world/secrets/item_persistence.h"

#include <algorithm>

#include "core/utils/digests.h"
#include "engine/platform/files.h"
#include "engine/platform/host.h"

namespace game::ItemPersistence {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
/// Two upper-case hexadecimal digits for each of the 16 bytes of an MD5 digest.
constexpr size_t kEntryDigits = 32;

// Lets entries match whatever the case of their hexadecimal digits. The text may be longer than
// the start, so trailing characters on a line do not matter.
bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() &&
         std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

const std::string& Key() {
  static const std::string name = engine::host::Name();
  return name;
}

std::vector<std::string>& CachedLines() {
  static std::vector<std::string> lines;
  return lines;
}

std::filesystem::path FilePath() { return engine::host::WorkingFolder() / std::filesystem::path(p); }

std::string EntryOf(std::string_view name) { return Utils::GetMD5AsString(std::string(name) + Key()); }

void Add(std::string_view name) {
  if (!Has(name)) CachedLines().push_back(EntryOf(name));
}

bool Has(std::string_view name) {
  if (CachedLines().empty()) return false;
  const std::string entry = EntryOf(name);
  return std::ranges::any_of(CachedLines(),
                             [&](const std::string& line) { return StartsWithIgnoringCase(line, entry); });
}

void Serialise() {
  std::string text(kByteOrderMark);
  for (const std::string& line : CachedLines()) text += line + '\n';
  const std::filesystem::path path = FilePath();
  std::filesystem::create_directories(path.parent_path());
  engine::WriteFile(path, text);
}

void Deserialise() {
  const std::filesystem::path path = FilePath();
  if (!std::filesystem::exists(path)) return;
  std::string_view text;
  // The view points into these bytes, so they must live until the lines have been copied out.
  const std::string bytes = engine::ReadFile(path);
  text = bytes;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<std::string> lines;
  while (!text.empty()) {
    // A last line without a break runs to the end of the text, as find then returns npos.
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // A line too short to hold an entry unlocks nothing, and a file of nothing but line breaks would
    // otherwise take gigabytes to hold.
    if (line.size() >= kEntryDigits) lines.emplace_back(line);
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  // Replaces the list and does not merge: entries not yet written give way to the file's.
  CachedLines() = std::move(lines);
}

}  // namespace game::ItemPersistence
