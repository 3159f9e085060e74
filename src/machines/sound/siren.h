#pragma once

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class ActivationPropagation;
class DamagableMachineryBehaviour;

/// Wails again and again while switched on, and croaks once its machine is broken.
class SirenBehaviour : public Component {
 public:
  Ref<engine::AudioSource> AudioSource;
  Asset<AudioClip> SirenSound;
  Asset<AudioClip> BrokenSirenSound;
  /// None counts as whole.
  Ref<game::DamagableMachineryBehaviour> DamagableMachineryBehaviour;
  bool Activated = false;
  /// Seconds from one sound to the next.
  float RestartDuration = 1;
  /// Lit while it sounds.
  Ref<GameObject> Lamp;

  void OnFirstFrame() override { UpdateActivation(); }
  void OnFrame() override;
  void Use(const ActivationPropagation& signal);

 private:
  void UpdateActivation();

  float time = 0;  // seconds since the last sound
};

}  // namespace game
