#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

/// A line of a source file.
struct Place {
  std::string file;
  int line = 1;

  /// "file:line".
  std::string Text() const;
};

/// A fault in the content. `what()` reads "file:line: message".
class Error : public std::runtime_error {
 public:
  Error(const Place& place, std::string_view message);
};

struct SourceFile {
  std::string path;   ///< Relative to the content folder, with forward slashes.
  std::string label;  ///< The path as messages give it.
  std::string text;
};

/// One statement of a recipe: plain words and `name=value` options, in any order. Word 0 is the
/// command. The accessors throw an `Error` at the statement's place.
class Line {
 public:
  Line(Place place, std::string_view text);

  const Place& Where() const { return place; }
  [[noreturn]] void Fail(std::string_view message) const;

  /// The number of plain words, the command included.
  size_t Size() const { return words.size(); }
  const std::string& Word(size_t index) const;
  float Number(size_t index) const { return ToNumber(Word(index)); }
  int Integer(size_t index) const;
  /// Fails unless the command is followed by `least` to `most` plain words.
  void ExpectArguments(size_t least, size_t most) const;

  std::optional<std::string> Option(std::string_view name) const;
  float Option(std::string_view name, float fallback) const;
  /// Fails on any option that is not among the blank-separated `names`.
  void ExpectOptions(std::string_view names) const;

  float ToNumber(std::string_view text) const;

 private:
  Place place;
  std::vector<std::string> words;
  std::vector<std::pair<std::string, std::string>> options;
};

/// The statements of a recipe. Double quotes keep blanks inside a word. A comment starts with a "#"
/// that opens its line or stands alone.
std::vector<Line> ReadLines(const SourceFile& source);

/// Every file below `folder` but hidden ones, sorted by path. A missing folder is empty.
std::vector<SourceFile> ReadFolder(const std::filesystem::path& folder);
std::string ReadFile(const std::filesystem::path& path);
/// Creates the folder, and replaces the file through a temporary one.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

std::vector<std::string_view> Split(std::string_view text, char separator);
std::string_view Trim(std::string_view text);

/// The same on every machine, so fit for seeds. Chain calls through `seed`.
uint64_t Hash(std::string_view bytes, uint64_t seed = 0);

}  // namespace bake
