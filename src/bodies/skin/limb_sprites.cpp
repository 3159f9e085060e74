/*
 * Finds a skin's flesh and bone sprites by adding a suffix to its resource path.
 */
#include "bodies/skin/limb_sprites.h"

#include "engine/render/sprite.h"

namespace game {

LimbSprites LimbSprites::Of(const Asset<Sprite>& skin) {
  return {skin, Load<Sprite>(skin->resourcePath + ".flesh"), Load<Sprite>(skin->resourcePath + ".bone")};
}

}  // namespace game
