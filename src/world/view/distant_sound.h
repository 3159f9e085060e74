#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

/// Plays the far-away echo of an explosion or a shot, unless the player has turned those off.
/// Echoes come from all around: the point makes no difference.
class DistantSoundBehaviour : public Component {
 public:
  enum class SoundType {
    None,
    SmallExplosion,
    LargeExplosion,
    LargerExplosion,
    SmallFirearm,
    MediumFirearm,
    LargeFirearm
  };
  using Clips = std::vector<Asset<AudioClip>>;

  static inline Ref<DistantSoundBehaviour> Instance;

  Clips SmallDistantExplosions;
  Clips LargeDistantExplosions;
  Clips LargerDistantExplosions;
  Clips SmallDistantFirearms;
  Clips MediumDistantFirearms;
  Clips LargeDistantFirearms;
  Ref<engine::AudioSource> AudioSource;

  void OnCreate() override { Instance = this; }

  void Play(SoundType type, Vec2 point, float volume = 1);
  void PlaySmallExplosion(Vec2, float volume = 1) { PlayOneOf(SmallDistantExplosions, volume); }
  void PlayLargeExplosion(Vec2, float volume = 1) { PlayOneOf(LargeDistantExplosions, volume); }
  void PlayLargerExplosion(Vec2, float volume = 1) { PlayOneOf(LargerDistantExplosions, volume); }
  void PlaySmallFirearm(Vec2, float volume = 1) { PlayOneOf(SmallDistantFirearms, volume); }
  void PlayMediumFirearm(Vec2, float volume = 1) { PlayOneOf(MediumDistantFirearms, volume); }
  void PlayLargeFirearm(Vec2, float volume = 1) { PlayOneOf(LargeDistantFirearms, volume); }

 private:
  void PlayOneOf(const Clips& clips, float volume);
};

}  // namespace game
