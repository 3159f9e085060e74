#pragma once

#include "core/prelude.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace game {

/// The three layers of a limb. Flesh and bone may be missing.
struct LimbSprites {
  Asset<Sprite> Skin;
  Asset<Sprite> Flesh;
  Asset<Sprite> Bone;

  bool operator==(const LimbSprites&) const = default;
};

}  // namespace game
