#pragma once

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PhysicalBehaviour;
struct Shot;

/// A gas-filled tube that glows by its charge while switched on and keeps itself warm. Overcharged it
/// bursts, and its gas escapes as a cloud while its light fades.
class GlowtubeBehaviour : public Component {
 public:
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  Ref<SpriteRenderer> LightSprite;
  /// The lit tube.
  Ref<SpriteRenderer> ToToggle;
  engine::Color GasColour = colors::kWhite;
  Asset<Prefab> Gas;
  /// The charge that reaches the end of `PowerGradient`.
  float PowerUpperbound = 1;
  Gradient PowerGradient;
  bool Broken = false;
  bool Activated = false;
  /// 1 when full.
  float GasContents = 1;
  float TargetTemperature = 35;  // degrees Celsius
  /// Kept for templates that set them; the gas reaches nothing.
  engine::LayerMask LayerMask;
  float GasEffectRadius = 3;
  /// The buzz of the lit gas, heard while it glows and fading with the gas of a broken tube.
  Ref<engine::AudioSource> Buzz;
  /// Heard once, over the buzz, as the tube strikes on being switched on.
  Asset<AudioClip> Strike;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void Use();
  void Break();
  void Shot(const game::Shot& shot);

 private:
  engine::Color CurrentColour() const;
  void UpdateActivation();
  void UpdateBuzz();

  engine::Color initialColour = colors::kWhite;
  float buzzVolume = 1;
};

}  // namespace game
