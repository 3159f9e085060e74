/*
 * Rolls against authored odds to choose a clip, or to decide whether and when something plays. The
 * on-demand player and the particle collision component both go through PlayRandomClip, the one
 * place that decides between an audio source and a body. The rest drive their audio sources
 * directly: PlayAtRandom and the random start time settle things on the first frame, while
 * PlayAudioAtRandom keeps rolling as frames go by.
 */
#include "core/behaviours/random_sounds.h"

#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"

namespace game {

void PlayRandomClip(std::span<const Asset<AudioClip>> clips, Ref<AudioSource> source,
                    Ref<PhysicalBehaviour> body) {
  if (clips.empty()) return;
  if (source)
    source->PlayOneShot(Utils::PickRandom(clips));
  else
    body->PlayClipOnce(Utils::PickRandom(clips));
}

COMPONENT(PlayRandomClipBehaviour) {
  type.Authored(FIELDS(Clips, Source, PhysicalBehaviour, PlayOnStart, UsePhysicalBehaviourAudioSource));
  type.Operations(METHODS(Play));
}

void PlayRandomClipBehaviour::OnFirstFrame() {
  if (PlayOnStart) Play();
}

void PlayRandomClipBehaviour::Play() {
  // A null source is what makes PlayRandomClip turn to the body, so the flag works even when
  // Source is set.
  PlayRandomClip(Clips, UsePhysicalBehaviourAudioSource ? nullptr : Source, PhysicalBehaviour);
}

COMPONENT(PlayAtRandom) { type.Authored(FIELDS(ParticleSystems, AudioSources, Chance)); }

void PlayAtRandom::OnFirstFrame() {
  // One roll decides for the whole lot: with Chance at 0.5, a roll of 0.7 starts nothing and 0.3
  // starts everything.
  if (Random::Value() > Chance) return;
  for (Ref<ParticleSystem> particles : ParticleSystems) particles->Play();
  for (Ref<AudioSource> source : AudioSources) source->Play();
}

COMPONENT(PlayAudioAtRandom) {
  type.Authored(FIELDS(AudioSource, ChancePerSecond, ChooseRandomClip, Clips, PlaceInRandomPositionInCircle,
                       OnlyOnEdge, PositionCenter, Radius));
}

void PlayAudioAtRandom::OnCreate() {
  if (!AudioSource) AudioSource = object->GetComponent<engine::AudioSource>();
}

void PlayAudioAtRandom::OnFrame() {
  if (Clips.empty()) return;
  sinceRoll += Time::Delta();
  // Frames of 0.4 s add up to 0.4, 0.8 and 1.2, so the roll comes on the third and counting
  // restarts from 0.
  if (sinceRoll <= 1) return;
  sinceRoll = 0;
  // A roll that finds the source busy is lost, not put off, so a sound is never cut into.
  if (Random::Value() > ChancePerSecond || AudioSource->IsPlaying()) return;

  if (PlaceInRandomPositionInCircle) {
    const Vec2 point = Random::InsideUnitCircle();
    // For the point (0.3, 0.4) and a Radius of 5000 the shift from the centre is (1500, 2000);
    // OnlyOnEdge first stretches the point to (0.6, 0.8), which gives (3000, 4000).
    AudioSource->object->SetLocalPosition(PositionCenter + (OnlyOnEdge ? Normalised(point) : point) * Radius);
  }
  AudioSource->PlayOneShot(ChooseRandomClip ? Utils::PickRandom(Clips) : AudioSource->clip);
}

COMPONENT(StartAudioSourceAtRandomTimeBehaviour) {}

void StartAudioSourceAtRandomTimeBehaviour::OnCreate() { source = object->GetComponent<AudioSource>(); }

void StartAudioSourceAtRandomTimeBehaviour::OnFirstFrame() {
  // An 8 s clip and a roll of 0.25 start at 2 s.
  source->SetPlaybackTime(source->clip->length * Random::Value());
}

COMPONENT(ParticleCollisionSoundBehaviour) {
  type.Authored(FIELDS(Clips, AudioSource));
  type.Receives<msg::ParticleCollision>(&ParticleCollisionSoundBehaviour::OnParticleCollision);
}

void ParticleCollisionSoundBehaviour::OnCreate() { phys = object->GetComponent<PhysicalBehaviour>(); }

}  // namespace game
