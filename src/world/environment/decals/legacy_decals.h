#pragma once

// The older way of painting marks, which mods may still use. The game's own marks need none of it.

#include <array>
#include <string_view>
#include <vector>

#include "world/environment/decals/decal.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

/// On a child of a sprite, beside a sprite renderer of its own: hands that one's shader the latest marks, as
/// the arrays "_Decal01" to "_Decal32" (position and size, colour, sprite index, nothing) and "_DecalCount".
class DecalRenderer : public Component {
 public:
  static constexpr int MaxDecals = 32;

  Asset<DecalDescriptor> DecalType;
  /// The slot that the next mark takes.
  int LoopIndex = 0;
  int CurrentDecalAmount = 0;

  void OnFirstFrame() override;
  void Decal(const DecalInstruction& instruction);

 private:
  Ref<SpriteRenderer> spriteRenderer;
  std::array<Vec2, MaxDecals> localPositionBuffer;
};

/// Passes marks on to the `DecalRenderer` below it.
class DecalRendererController : public Component {
 public:
  void OnCreate() override { renderer = object->GetComponentInChildren<DecalRenderer>(); }
  void Decal(const DecalInstruction& instruction);

 private:
  Ref<DecalRenderer> renderer;
};

/// One of three fixed kinds of mark.
struct DecalInformation {
  static const DecalInformation HumanBlood, AlienBlood, BlastMark;

  engine::Color Color;
  std::string_view Path;  // the folder of its sprites
  float IgnoreRadius = 0.1f;

  /// In the order above. Throws for any other index.
  static DecalInformation Get(int index);
  static std::vector<Asset<Sprite>> GetSprites(std::string_view path);

  bool operator==(const DecalInformation&) const = default;
};

}  // namespace game
