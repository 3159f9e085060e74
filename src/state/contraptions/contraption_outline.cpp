/*
 * Turns physical bodies into rotated rectangles and writes them as the outline file of a save.
 * GenerateOutline and GeneratePreview share one routine and differ in the origin they subtract:
 * one fixed centre, or the position of each object's root. SaveOutline writes a version line and
 * then five numbers for each body, in the order in which LoadOutlineFromString takes them.
 */
#include "state/contraptions/contraption_outline.h"

#include <string>

#include "core/physical/physical_behaviour.h"
#include "engine/base/numbers.h"
#include "engine/platform/files.h"
#include "engine/render/sprite_renderer.h"
#include "state/contraptions/contraption_serialiser.h"

namespace game::ContraptionOutlineSerialiser {
namespace {

template <class Origin>
std::vector<RotatedRectangle> RectanglesOf(std::span<const Ref<PhysicalBehaviour>> bodies, Origin originOf) {
  std::vector<RotatedRectangle> rectangles;
  for (Ref<PhysicalBehaviour> body : bodies) {
    if (!body) continue;
    const GameObject& object = *body->object;
    // The body of a template has not looked its renderer up.
    const Bounds box = object.GetComponent<SpriteRenderer>()->LocalBounds();
    // The middle of the sprite need not be the object's position. A box from (0, 0) to (2, 1) has
    // its middle at (1, 0.5), which goes through the object's transform before the origin comes
    // off.
    const Vec2 centre = object.TransformPoint((box.min + box.max) / 2.0f) - originOf(object);
    rectangles.push_back({centre, (box.max - box.min) * object.WorldScale(), centre, object.Rotation()});
  }
  // Makes up for the bodies skipped above: three bodies with the first destroyed give two boxes
  // and then an empty one, so indices no longer match.
  rectangles.resize(bodies.size());
  return rectangles;
}

}  // namespace

std::vector<RotatedRectangle> GenerateOutline(std::span<const Ref<PhysicalBehaviour>> bodies, Vec2 centre) {
  return RectanglesOf(bodies, [centre](const GameObject&) { return centre; });
}

std::vector<RotatedRectangle> GeneratePreview(std::span<const Ref<PhysicalBehaviour>> bodies) {
  return RectanglesOf(bodies, [](const GameObject& object) { return object.Root()->Position(); });
}

void SaveOutline(std::string_view name, std::span<const Ref<GameObject>> objects, Vec2 centre) {
  std::vector<Ref<PhysicalBehaviour>> bodies;
  for (Ref<GameObject> object : objects)
    if (const auto body = object ? object->GetComponent<PhysicalBehaviour>() : nullptr)
      bodies.push_back(body);

  // Keeps two decimals, so 1.237 is written as 1.24.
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
    // Passed on after logging, so that the save as a whole counts as failed.
    throw;
  }
}

}  // namespace game::ContraptionOutlineSerialiser
