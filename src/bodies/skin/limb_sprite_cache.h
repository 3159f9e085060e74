#pragma once

#include <utility>
#include <vector>

#include "bodies/skin/limb_sprites.h"

namespace engine {
class Texture;
}

namespace game {

/// Cuts the layers of a limb out of replacement textures, once for each set of them.
class LimbSpriteCache : public Component {
 public:
  struct Key {
    Asset<Sprite> Original;
    Asset<Texture> Skin;
    Asset<Texture> Flesh;
    Asset<Texture> Bone;
    float Scale = 1;

    /// The scales need only be nearly the same.
    bool operator==(const Key& other) const;
  };

  static inline Ref<LimbSpriteCache> Instance;

  std::vector<std::pair<Key, LimbSprites>> Sprites;

  void OnCreate() override { Instance = this; }
  /// The textures are laid out like that of `original`, at `scale` times its size. Flesh and bone may be
  /// none.
  LimbSprites LoadFor(const Asset<Sprite>& original, const Asset<Texture>& skin, const Asset<Texture>& flesh,
                      const Asset<Texture>& bone, float scale);
};

}  // namespace game
