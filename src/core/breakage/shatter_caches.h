#pragma once

// What all shatterings share. The shard mask is a texture whose red assigns each pixel of a sprite to a
// shard.

#include <compare>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "core/prelude.h"

namespace engine {
class Material;
class Sprite;
class Texture;
}  // namespace engine

namespace game {

/// The scene's shard materials, one to a sprite.
class ProceduralShatterMaterialPool : public Component {
 public:
  static inline Ref<ProceduralShatterMaterialPool> Instance;

  /// Its "_ShardIDMask" is the shard mask.
  Asset<Material> Base;

  void OnCreate() override { Instance = this; }

  static Asset<Material> Get(const Asset<Sprite>& sprite);
  static Asset<Texture> Mask();

 private:
  std::unordered_map<Asset<Sprite>, Asset<Material>> pool;
};

/// The outlines of shards, kept for the whole run.
class ShatteredColliderShapeCache {
 public:
  /// The convex hull of the mask's pixels with a red from `min` to `min + max`, in the unit square about
  /// the origin. Empty if there is none.
  static const std::vector<Vec2>& GetPolygon(const Asset<Texture>& mask, uint8_t min, uint8_t max);
  static void Release();

 private:
  struct Shard {
    uint8_t MinRange;
    uint8_t MaxRange;
    /// Held, so that no later texture can be taken for it.
    std::shared_ptr<Resource> TextureAssetId;

    // NOLINTNEXTLINE(modernize-use-nullptr): a misreading of the defaulted comparison
    auto operator<=>(const Shard&) const = default;
  };

  std::map<Shard, std::vector<Vec2>> polygons;
};

}  // namespace game
