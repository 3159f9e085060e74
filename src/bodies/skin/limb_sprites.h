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

  /// A sprite, and the layers "flesh" and "bone" that were drawn with it.
  static LimbSprites Of(const Asset<Sprite>& skin);

  bool operator==(const LimbSprites&) const = default;
};

}  // namespace game
