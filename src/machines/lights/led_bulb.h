#pragma once

#include "core/prelude.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class PhysicalBehaviour;

/// A bulb of the player's colour whose brightness follows its charge.
class LEDBulbBehaviour : public Component {
 public:
  engine::Color Color = colors::kWhite;
  Ref<SpriteRenderer> LightSprite;
  Ref<SpriteRenderer> GlowSprite;
  /// The lens, in the colour at full value.
  Ref<SpriteRenderer> BulbMask;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  /// Its brightness without charge, and the charge at which it shines at its full colour.
  float MinBrightness = 0.2f;
  float MaxCharge = 5;
  bool Activated = false;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisable() override;
  void Use();
  void UpdateActivation();

  void SetColour(engine::Color colour);

 private:
  void RefreshMask();

  float lastIntensity = kLargestFloat;
  bool colourCached = false;
};

}  // namespace game
