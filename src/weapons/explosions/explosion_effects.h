#pragma once

// Components for the templates of blasts.

#include <vector>

#include "core/prelude.h"
#include "weapons/explosions/explosion_creator.h"
#include "world/view/distant_sound.h"

namespace engine {
class ParticleSystem;
}

namespace game {

/// The boom of an effect, and its echo from far away. Mods and stored templates rely on the spelling.
class ExplosionSoundBehviour : public Component {
 public:
  /// One is picked at random.
  std::vector<Asset<AudioClip>> Near;
  /// That of its own object unless set.
  Ref<AudioSource> audioSource;
  bool StartWhenAwake = true;
  float Delay = 0;  // seconds
  DistantSoundBehaviour::SoundType DistantSound = DistantSoundBehaviour::SoundType::None;

  void Play(float delay);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;
};

/// Throws up the surface above a blast under water.
class UnderwaterExplosionBehaviour : public Component {
 public:
  /// The height of the surface in the world.
  float GivenTop = 0;
  /// A deeper blast makes no splash.
  float MaxDistanceToSurface = 0;
  bool DoSplash = true;
  Ref<ParticleSystem> Splash;
  Ref<ExplosionSoundBehviour> SplashAudio;

  Routine DelayedSplash(float seconds);

  void OnFirstFrame() override;
};

/// Makes a blast where its object is, as often as it is asked to.
class OnlyExplosionBehaviour : public Component {
 public:
  ExplosionCreator::ExplosionParameters ExplosionParameters;
  bool ExplodeOnStart = false;

  void Explode();

  void OnFirstFrame() override;
};

}  // namespace game
