/*
 * Keeps each set of cut limb layers under the sprite, textures and scale it was made from. LoadFor
 * searches the list from the front and cuts new sprites only when no key matches, so limbs with
 * the same replacement textures share their sprites.
 */
#include "bodies/skin/limb_sprite_cache.h"

#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"

namespace game {
namespace {

// Pixels per unit grow with the rectangle, so the size in the world stays the same: at scale 2, a
// 10 by 20 pixel cut becomes 20 by 40 at twice the density. No texture gives an empty asset.
Asset<Sprite> CutLike(const Sprite& original, const Asset<Texture>& texture, float scale) {
  if (!texture) return {};
  Asset<Sprite> sprite = MakeAsset<Sprite>(texture, Vec2(0.5f), original.pixelsPerUnit * scale);
  sprite->rect = original.rect * scale;
  sprite->border = original.border * scale;
  return sprite;
}

std::string NameOf(const Asset<Texture>& texture) { return texture ? texture->name : "NULL"; }

}  // namespace

COMPONENT(LimbSpriteCache) { type.Runtime(FIELDS(Sprites)); }

bool LimbSpriteCache::Key::operator==(const Key& other) const {
  return Original == other.Original && Skin == other.Skin && Flesh == other.Flesh && Bone == other.Bone &&
         Approximately(Scale, other.Scale);
}

LimbSprites LimbSpriteCache::LoadFor(const Asset<Sprite>& original, const Asset<Texture>& skin,
                                     const Asset<Texture>& flesh, const Asset<Texture>& bone, float scale) {
  const Key key{original, skin, flesh, bone, scale};
  for (const auto& [known, sprites] : Sprites)
    if (known == key) return sprites;

  Sprites.emplace_back(key, LimbSprites{CutLike(*original, skin, scale), CutLike(*original, flesh, scale),
                                        CutLike(*original, bone, scale)});
  LogInfo("Created custom limb sprites: {0} {1} {2}", NameOf(skin), NameOf(flesh), NameOf(bone));
  return Sprites.back().second;
}

}  // namespace game
