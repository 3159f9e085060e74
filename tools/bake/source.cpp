/*
 * Splits content files into statements of words and options, and holds the file, text and hash
 * helpers that go with them. ReadLines cuts a file's text into lines and builds a Line from each
 * that has content; accessors then convert words on demand and report faults at the line's place.
 * Line copies its words, so it may outlive the text.
 */
#include "bake/source.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>

namespace bake {

namespace fs = std::filesystem;

std::string Place::Text() const { return fmt::format("{}:{}", file, line); }

Error::Error(const Place& place, std::string_view message)
    : std::runtime_error(fmt::format("{}: {}", place.Text(), message)) {}

// Quotes may open anywhere in a word and are dropped from it. An "=" inside them does not make an
// option: after a command, "a=b" in quotes is a plain word, while size="1 2" is the option size
// with value 1 2.
Line::Line(Place where, std::string_view text) : place(std::move(where)) {
  while (!(text = Trim(text)).empty()) {
    std::string word;
    size_t equals = std::string::npos;
    bool quoted = false;
    size_t end = 0;
    for (; end < text.size() && (quoted || (text[end] != ' ' && text[end] != '\t')); ++end) {
      if (text[end] == '"') {
        quoted = !quoted;
        continue;
      }
      if (text[end] == '=' && !quoted) equals = std::min(equals, word.size());
      word += text[end];
    }
    if (quoted) Fail("a quote is not closed");
    // Compares the raw text, so a "#" in quotes remains a word.
    if (text.substr(0, end) == "#") break;
    // The first word is the command even if it holds an "=". Messages rely on words[0] being
    // there.
    if (equals == std::string::npos || words.empty()) {
      words.push_back(std::move(word));
    } else {
      options.emplace_back(word.substr(0, equals), word.substr(equals + 1));
    }
    text.remove_prefix(end);
  }
}

void Line::Fail(std::string_view message) const { throw Error(place, message); }

const std::string& Line::Word(size_t index) const {
  if (index >= words.size()) Fail(fmt::format("\"{}\" needs more arguments", words[0]));
  return words[index];
}

int Line::Integer(size_t index) const {
  const float number = Number(index);
  // A float holds whole numbers exactly up to 16777216, so within this limit nothing is rounded
  // and the cast fits an int.
  if (number != std::floor(number) || std::abs(number) > 1e7f) {
    Fail(fmt::format("\"{}\" is not a whole number", words[index]));
  }
  return static_cast<int>(number);
}

void Line::ExpectArguments(size_t least, size_t most) const {
  // Fails when there are too few words, as word 0 is the command.
  Word(least);
  if (words.size() - 1 > most) Fail(fmt::format("\"{}\" has too many arguments", words[0]));
}

std::optional<std::string> Line::Option(std::string_view name) const {
  // The first of several options with one name wins.
  for (const auto& [key, value] : options) {
    if (key == name) return value;
  }
  return std::nullopt;
}

float Line::Option(std::string_view name, float fallback) const {
  const auto value = Option(name);
  return value ? ToNumber(*value) : fallback;
}

// Catches misspelt names, which would otherwise go unnoticed while the fallback is used.
void Line::ExpectOptions(std::string_view names) const {
  if (options.empty()) return;
  const auto known = Split(names, ' ');
  for (const auto& [key, value] : options) {
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      Fail(fmt::format("\"{}\" has no option \"{}\"", words[0], key));
    }
  }
}

float Line::ToNumber(std::string_view text) const {
  float number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
    Fail(fmt::format("\"{}\" is not a number", text));
  }
  return number;
}

std::vector<Line> ReadLines(const SourceFile& source) {
  std::vector<Line> lines;
  int number = 0;
  for (std::string_view text : Split(source.text, '\n')) {
    // Counts blank lines and comments too, so places match what an editor shows.
    ++number;
    text = Trim(text);
    if (!text.empty() && text[0] != '#') lines.emplace_back(Place{source.label, number}, text);
  }
  return lines;
}

std::vector<SourceFile> ReadFolder(const fs::path& folder) {
  std::vector<SourceFile> sources;
  if (!fs::exists(folder)) return sources;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().filename().string().starts_with('.')) continue;
    sources.push_back({entry.path().lexically_relative(folder).generic_string(),
                       entry.path().generic_string(), ReadFile(entry.path())});
  }
  // The iterator's order is unspecified; sorting makes the result repeatable.
  std::sort(sources.begin(), sources.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
  return sources;
}

std::string ReadFile(const fs::path& path) {
  std::string bytes(fs::file_size(path), '\0');
  std::ifstream file(path, std::ios::binary);
  if (!file.read(bytes.data(), std::ssize(bytes))) throw std::runtime_error("cannot read " + path.string());
  return bytes;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  const fs::path temporary = path.string() + ".tmp";
  std::ofstream file(temporary, std::ios::binary);
  file.write(bytes.data(), std::ssize(bytes));
  // Closing flushes the buffer, so a full disk shows up in the check below, before the old file is
  // replaced.
  file.close();
  if (!file) throw std::runtime_error("cannot write " + path.string());
  fs::rename(temporary, path);
}

// Gives one piece more than there are separators, empty ones included: "a,,b" has three. The
// pieces point into the text, which has to outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
    pieces.push_back(text.substr(0, end));
  }
  pieces.push_back(text);
  return pieces;
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

uint64_t Hash(std::string_view bytes, uint64_t seed) {
  uint64_t hash = seed;
  const auto mix = [&hash](uint64_t word) {
    hash = (hash ^ word) * 0x9e3779b97f4a7c15;
    // Multiplication carries changes only towards higher bits; this brings them back down.
    hash ^= hash >> 32;
  };
  // The last word is padded with zeros, so the length is what tells "a" from "a" followed by a
  // zero byte. Adding 1 keeps empty input with seed 0 from hashing to 0.
  mix(bytes.size() + 1);
  for (size_t at = 0; at < bytes.size(); at += sizeof(uint64_t)) {
    uint64_t word = 0;
    std::memcpy(&word, bytes.data() + at, std::min(sizeof word, bytes.size() - at));
    mix(word);
  }
  return hash;
}

}  // namespace bake
