#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class Sprite;
}

namespace game {

/// Kept for the definitions that have some. Nothing plays them.
struct AdditionalDecalEffect {
  float Chance = 0.1f;
  std::vector<Asset<Prefab>> Prefabs;
};

/// A kind of mark, such as blood or soot.
class DecalDescriptor : public Resource {
 public:
  engine::Color Color = colors::kWhite;
  /// A mark this near to another of its kind on the same object is dropped.
  float IgnoreRadius = 0.2f;
  /// One is picked at random for each mark.
  std::vector<Asset<Sprite>> Sprites;
  std::vector<AdditionalDecalEffect> AdditionalEffects;

  std::string Name() const { return resourcePath.substr(resourcePath.rfind('/') + 1); }
};

/// What "Decal" carries.
struct DecalInstruction {
  static constexpr float kMinSize = 0.05f;

  DecalInstruction() = default;
  DecalInstruction(Asset<DecalDescriptor> type, Vec2 position, Color colour, float size = 1)
      : type(std::move(type)),
        globalPosition(position),
        size(Max(size, kMinSize)),
        colourMultiplier(colour) {}
  DecalInstruction(Asset<DecalDescriptor> type, Vec2 position, float size = 1)
      : DecalInstruction(std::move(type), position, colors::kWhite, size) {}

  Asset<DecalDescriptor> type;
  Vec2 globalPosition;
  float size = 1;  // world units
  Color colourMultiplier = colors::kWhite;
};

}  // namespace game
