// The reading of outline files, which may come from a stranger.

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/base/numbers.h"
#include "engine/platform/files.h"
#include "state/contraptions/contraption_outline.h"

namespace game::ContraptionOutlineSerialiser {
namespace {

// A line with fewer pieces is refused, while pieces after the fifth are ignored.
constexpr size_t kNumbersPerLine = 5;

/// Empty pieces count.
std::vector<std::string_view> Pieces(std::string_view text, char separator) {
  // There is one more piece than there are separators, so an empty text still gives one empty
  // piece.
  std::vector<std::string_view> pieces;
  for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1))
    pieces.push_back(text.substr(0, end));
  pieces.push_back(text);
  return pieces;
}

float ParseNumber(std::string_view piece) {
  std::string text(piece);
  // Accepts a decimal comma: "1,25" is read as 1.25. The error below quotes the piece as it stood
  // in the file.
  std::replace(text.begin(), text.end(), ',', '.');
  const std::optional<float> number = ParseFloat(text);
  if (!number) throw std::runtime_error(fmt::format("\"{}\" is not a number", piece));
  return *number;
}

RotatedRectangle ParseLine(std::string_view line, size_t lineNumber) {
  const auto pieces = Pieces(line, ' ');
  if (pieces.size() < kNumbersPerLine) {
    throw std::runtime_error(fmt::format("Malformed at line {}. Expected at least 5 segments, got {}: {}",
                                         lineNumber, pieces.size(), line));
  }
  // The file holds no pivot, so the centre serves as both, as it does when an outline is
  // generated.
  const Vec2 centre{ParseNumber(pieces[0]), ParseNumber(pieces[1])};
  return {centre, {ParseNumber(pieces[2]), ParseNumber(pieces[3])}, centre, ParseNumber(pieces[4])};
}

}  // namespace

std::optional<std::vector<RotatedRectangle>> LoadOutlineFromString(std::string_view text) {
  // Without this the final line break would leave an empty last line, which ParseLine refuses. A
  // text with only the version line gives an empty list, not an error.
  if (text.ends_with('\n')) text.remove_suffix(1);
  const auto lines = Pieces(text, '\n');
  std::vector<RotatedRectangle> rectangles;
  try {
    // The first line is the version of the game that wrote it.
    for (size_t i = 1; i < lines.size(); ++i) rectangles.push_back(ParseLine(lines[i], i + 1));
  } catch (const std::runtime_error& error) {
    // One bad line discards the whole outline, including the rectangles already read.
    LogError("Failed to deserialise outline: {}", error.what());
    return std::nullopt;
  }
  return rectangles;
}

std::optional<std::vector<RotatedRectangle>> LoadOutline(const std::filesystem::path& path) {
  return LoadOutlineFromString(ReadFile(path));
}

}  // namespace game::ContraptionOutlineSerialiser
