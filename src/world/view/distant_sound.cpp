/*
 * Turns a kind of sound into a random clip from the list for that kind and plays it through one
 * shared audio source. Play and the methods for single kinds all end in PlayOneOf, so the player's
 * preference and the volume limit are applied in one place.
 */
#include "world/view/distant_sound.h"

#include "core/utils/random.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"
#include "frontend/settings/preferences.h"

namespace game {

ENUM(DistantSoundBehaviour::SoundType, None, SmallExplosion, LargeExplosion, LargerExplosion, SmallFirearm,
     MediumFirearm, LargeFirearm);

COMPONENT(DistantSoundBehaviour) {
  type.Authored(FIELDS(SmallDistantExplosions, LargeDistantExplosions, LargerDistantExplosions,
                       SmallDistantFirearms, MediumDistantFirearms, LargeDistantFirearms, AudioSource));
}

void DistantSoundBehaviour::Play(SoundType type, Vec2 point, float volume) {
  // There is no default case, so compilers that check switches over enums can point out a kind
  // that was added but not handled.
  switch (type) {
    case SoundType::None: return;
    case SoundType::SmallExplosion: return PlaySmallExplosion(point, volume);
    case SoundType::LargeExplosion: return PlayLargeExplosion(point, volume);
    case SoundType::LargerExplosion: return PlayLargerExplosion(point, volume);
    case SoundType::SmallFirearm: return PlaySmallFirearm(point, volume);
    case SoundType::MediumFirearm: return PlayMediumFirearm(point, volume);
    case SoundType::LargeFirearm: return PlayLargeFirearm(point, volume);
  }
}

void DistantSoundBehaviour::PlayOneOf(const Clips& clips, float volume) {
  // Read at each call, so a changed preference counts from the next sound on.
  if (UserPreferenceManager::Current().DistantSoundEffects)
    AudioSource->PlayOneShot(Utils::PickRandom(clips), Clamp01(volume));
}

}  // namespace game
