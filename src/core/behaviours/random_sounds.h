#pragma once

// Components that pick a sound, or the moment for one, by chance.

#include <span>
#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

/// Plays one of the clips once: on `source` if there is one, else through `body`. Nothing without clips.
void PlayRandomClip(std::span<const Asset<AudioClip>> clips, Ref<AudioSource> source,
                    Ref<PhysicalBehaviour> body);

class PlayRandomClipBehaviour : public Component {
 public:
  std::vector<Asset<AudioClip>> Clips;
  Ref<AudioSource> Source;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  bool PlayOnStart = false;
  /// Plays through the body in place of `Source`.
  bool UsePhysicalBehaviourAudioSource = false;

  void OnFirstFrame() override;
  void Play();
};

/// Starts all its systems and sources on the first frame, or none of them.
class PlayAtRandom : public Component {
 public:
  std::vector<Ref<ParticleSystem>> ParticleSystems;
  std::vector<Ref<AudioSource>> AudioSources;
  float Chance = 0.5f;

  void OnFirstFrame() override;
};

/// Now and then plays something on the audio source of its object. Silent without `Clips`.
class PlayAudioAtRandom : public Component {
 public:
  /// Found on creation, unless it is given.
  Ref<engine::AudioSource> AudioSource;
  float ChancePerSecond = 0.5f;
  /// Off plays the source's own clip.
  bool ChooseRandomClip = false;
  std::vector<Asset<AudioClip>> Clips;
  /// Moves the source's object first. The circle is in the space of its parent.
  bool PlaceInRandomPositionInCircle = false;
  bool OnlyOnEdge = false;
  Vec2 PositionCenter;
  float Radius = 5000;

  void OnCreate() override;
  void OnFrame() override;

 private:
  float sinceRoll = 0;
};

/// Keeps the loops of several copies out of step.
class StartAudioSourceAtRandomTimeBehaviour : public Component {
 public:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  Ref<AudioSource> source;
};

/// Sounds for each particle of its object's system that strikes something.
class ParticleCollisionSoundBehaviour : public Component {
 public:
  std::vector<Asset<AudioClip>> Clips;
  /// Without one, the body on its object plays the clip.
  Ref<engine::AudioSource> AudioSource;

  void OnCreate() override;
  void OnParticleCollision() { PlayRandomClip(Clips, AudioSource, phys); }

 private:
  Ref<PhysicalBehaviour> phys;
};

}  // namespace game
