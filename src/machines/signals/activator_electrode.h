#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioClip;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ActivationPropagation;
class ColorAnimationBehaviour;
class PhysicalBehaviour;

/// Hands a signal to whatever body touches its tip, as a wire would to the body at its end.
class ActivatorElectrodeBehaviour : public Component {
 public:
  /// The tip, in the object's space.
  Vec2 EmissionPoint{0.1f, 0};
  float EmissionRadius = 0.05f;
  Asset<AudioClip> StartUseSound;
  LayerMask LayersToConsider;
  /// Restarted on each single use.
  std::vector<Ref<ColorAnimationBehaviour>> Lights;
  /// Flashes on each use and fades.
  Ref<SpriteRenderer> EmitterGlow;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void Use(const ActivationPropagation& signal);
  void UseContinuous(const ActivationPropagation& signal);

 private:
  /// The most bodies a touch reaches.
  static constexpr int kMostTouched = 4;

  /// The bodies at the tip, each once, in the order found. The list is the caller's: a body that is handed
  /// the signal may pass it to another electrode at once.
  SmallVector<Ref<PhysicalBehaviour>, kMostTouched> Touched(const ActivationPropagation& signal) const;
  void Flash();

  Ref<PhysicalBehaviour> phys;
};

}  // namespace game
