#pragma once

#include "core/prelude.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

class LimbBehaviour;

/// The marker over a limb in the detail view: a health bar, or the sign of death. It leaves the limb's
/// object when it is created, so as to stay upright and keep its size.
class LimbStatusBehaviour : public Component {
 public:
  static constexpr float SpritePixelSize = 35;

  /// The limb sets this, and destroys the marker along with itself.
  Ref<LimbBehaviour> limb;
  Asset<Sprite> DeadSprite;
  Asset<Sprite> BarSprite;
  /// One unit square at scale 1.
  Ref<GameObject> Bar;
  float BarMaxWidth = 9;  // sprite pixels
  Ref<engine::SpriteRenderer> SpriteRenderer;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnAfterFrame() override;
  void OnBeforeDraw() override;

 private:
  void Show(bool show);
};

}  // namespace game
