#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/prelude.h"

namespace game {

class PhysicalBehaviour;

/// The ghost of one body.
struct RotatedRectangle {
  Vec2 Center;
  Vec2 Size;
  Vec2 Pivot;  // what it is turned about; no part of equality
  float AngleDegrees = 0;

  Vec2 GetTopLeft() const { return Corner({-1, 1}); }
  Vec2 GetTopRight() const { return Corner({1, 1}); }
  Vec2 GetBottomLeft() const { return Corner({-1, -1}); }
  Vec2 GetBottomRight() const { return Corner({1, -1}); }

  bool operator==(const RotatedRectangle& other) const {
    return Center == other.Center && Size == other.Size && AngleDegrees == other.AngleDegrees;
  }

 private:
  Vec2 Corner(Vec2 side) const { return Pivot + Rotated(Center + side * Size / 2.0f - Pivot, AngleDegrees); }
};

struct ContraptionOutline {
  std::vector<RotatedRectangle> Rectangles;
};

namespace ContraptionOutlineSerialiser {

inline constexpr std::string_view OutlineExtension = ".outline";

/// One rectangle for each body, relative to `centre`. Those of destroyed bodies are empty, and come last.
std::vector<RotatedRectangle> GenerateOutline(std::span<const Ref<PhysicalBehaviour>> bodies, Vec2 centre);
/// The same for the bodies of a template, relative to its root.
std::vector<RotatedRectangle> GeneratePreview(std::span<const Ref<PhysicalBehaviour>> bodies);

/// Writes the outline of those of `objects` that are bodies. Throws if it cannot.
void SaveOutline(std::string_view name, std::span<const Ref<GameObject>> objects, Vec2 centre);

/// None, and an error in the log, if the text is malformed.
std::optional<std::vector<RotatedRectangle>> LoadOutlineFromString(std::string_view text);
/// The same. Throws if the file cannot be read.
std::optional<std::vector<RotatedRectangle>> LoadOutline(const std::filesystem::path& path);

}  // namespace ContraptionOutlineSerialiser
}  // namespace game
