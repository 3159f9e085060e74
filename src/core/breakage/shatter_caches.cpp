/*
 * Builds what shards share on first request and hands out the kept result afterwards. Materials
 * belong to a scene component, which must have been created before it is asked; hulls belong to a
 * service and stay until released.
 */
#include "core/breakage/shatter_caches.h"

#include "core/utils/geometry.h"
#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace game {
namespace {

const Symbol kShardIdMask("_ShardIDMask");
const Symbol kAtlasTransform("_AtlasTransform");

std::vector<Vec2> TraceShard(const Texture& mask, int lowestRed, int highestRed) {
  std::vector<Vec2> points;
  for (int row = 0; row < mask.Height(); ++row) {
    for (int column = 0; column < mask.Width(); ++column) {
      const int red = mask.Pixel(column, row).r;
      // In a mask 64 pixels wide, column 0 gives -0.5 and column 32 gives 0.
      if (red >= lowestRed && red <= highestRed) points.push_back(Vec2(column, row) / mask.Size() - 0.5f);
    }
  }
  std::vector<Vec2> hull;
  hull.resize(Utils::ComputeConvexHull(points, hull));
  return hull;
}

}  // namespace

COMPONENT(ProceduralShatterMaterialPool) { type.Authored(FIELDS(Base)); }

Asset<Material> ProceduralShatterMaterialPool::Get(const Asset<Sprite>& sprite) {
  Asset<Material>& material = Instance->pool[sprite];
  if (!material) {
    const Vec4 uv = sprite->Uv();
    material = MakeAsset<Material>(*Instance->Base);
    material->resourcePath.clear();
    // Turns two corners into a corner and a size: (0.25, 0.5, 0.75, 1) becomes (0.25, 0.5, 0.5,
    // 0.5).
    material->values.SetVector(kAtlasTransform, Vec4(uv.x, uv.y, uv.z - uv.x, uv.w - uv.y));
  }
  return material;
}

Asset<Texture> ProceduralShatterMaterialPool::Mask() {
  return Instance->Base->values.GetTexture(kShardIdMask);
}

const std::vector<Vec2>& ShatteredColliderShapeCache::GetPolygon(const Asset<Texture>& mask, uint8_t min,
                                                                 uint8_t max) {
  auto& cached = Service<ShatteredColliderShapeCache>().polygons;
  const Shard shard{min, max, mask.Shared()};
  auto found = cached.find(shard);
  // `max` is a length, not an end: 51 and 51 take reds 51 to 102. The sum is an int, so it can
  // pass 255 without wrapping.
  if (found == cached.end()) found = cached.emplace(shard, TraceShard(*mask, min, min + max)).first;
  return found->second;
}

// Ends the life of the outlines that `GetPolygon` has handed out by reference, and lets go of the
// masks held in the keys.
void ShatteredColliderShapeCache::Release() { Service<ShatteredColliderShapeCache>().polygons.clear(); }

}  // namespace game
