#include "state/contraptions/contraption_outline.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/physical/physical_behaviour.h"
#include "engine/base/numbers.h"
#include "engine/platform/files.h"
#include "engine/render/sprite_renderer.h"
#include "state/contraptions/contraption_serialiser.h"

namespace game::ContraptionOutlineSerialiser {
namespace {

constexpr size_t kNumbersPerLine = 5;

template <class Origin>
std::vector<RotatedRectangle> RectanglesOf(std::span<const Ref<PhysicalBehaviour>> bodies, Origin originOf) {
  std::vector<RotatedRectangle> rectangles;
  for (Ref<PhysicalBehaviour> body : bodies) {
    if (!body) continue;
    const GameObject& object = *body->object;
    // The body of a template has not looked its renderer up.
    const Bounds box = object.GetComponent<SpriteRenderer>()->LocalBounds();
    const Vec2 centre = object.TransformPoint((box.min + box.max) / 2.0f) - originOf(object);
    rectangles.push_back({centre, (box.max - box.min) * object.WorldScale(), centre, object.Rotation()});
  }
  rectangles.resize(bodies.size());
  return rectangles;
}

/// Empty pieces count.
std::vector<std::string_view> Pieces(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1))
    pieces.push_back(text.substr(0, end));
  pieces.push_back(text);
  return pieces;
}

float ParseNumber(std::string_view piece) {
  std::string text(piece);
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
  const Vec2 centre{ParseNumber(pieces[0]), ParseNumber(pieces[1])};
  return {centre, {ParseNumber(pieces[2]), ParseNumber(pieces[3])}, centre, ParseNumber(pieces[4])};
}

}  // namespace

std::vector<RotatedRectangle> GenerateOutline(std::span<const Ref<PhysicalBehaviour>> bodies, Vec2 centre) {
  return RectanglesOf(bodies, [centre](const GameObject&) { return centre; });
}

std::vector<RotatedRectangle> GeneratePreview(std::span<const Ref<PhysicalBehaviour>> bodies) {
  return RectanglesOf(bodies, [](const GameObject& object) { return object.Root()->Position(); });
}

std::optional<std::vector<RotatedRectangle>> LoadOutlineFromString(std::string_view text) {
  if (text.ends_with('\n')) text.remove_suffix(1);
  const auto lines = Pieces(text, '\n');
  std::vector<RotatedRectangle> rectangles;
  try {
    // The first line is the version of the game that wrote it.
    for (size_t i = 1; i < lines.size(); ++i) rectangles.push_back(ParseLine(lines[i], i + 1));
  } catch (const std::runtime_error& error) {
    LogError("Failed to deserialise outline: {}", error.what());
    return std::nullopt;
  }
  return rectangles;
}

std::optional<std::vector<RotatedRectangle>> LoadOutline(const std::filesystem::path& path) {
  return LoadOutlineFromString(ReadFile(path));
}

void SaveOutline(std::string_view name, std::span<const Ref<GameObject>> objects, Vec2 centre) {
  std::vector<Ref<PhysicalBehaviour>> bodies;
  for (Ref<GameObject> object : objects)
    if (const auto body = object ? object->GetComponent<PhysicalBehaviour>() : nullptr)
      bodies.push_back(body);

  const auto number = [](float value) { return FormatFloat(Round(value * 100) / 100); };
  std::string text = fmt::format("\xEF\xBB\xBF{}\n", GameVersion::Version);  // after a byte-order mark
  for (const RotatedRectangle& box : GenerateOutline(bodies, centre))
    text += fmt::format("{} {} {} {} {}\n", number(box.Center.x), number(box.Center.y), number(box.Size.x),
                        number(box.Size.y), number(box.AngleDegrees));
  try {
    ContraptionSerialiser::CreateFolderFor(name);
    WriteFile(ContraptionSerialiser::FolderLayoutPath(name, OutlineExtension), text);
  } catch (const std::exception& error) {
    LogError("Failed to serialise outline: {}", error.what());
    throw;
  }
}

}  // namespace game::ContraptionOutlineSerialiser
