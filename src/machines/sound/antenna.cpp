/*
 * Synthesises a radio sound sample by sample. `OnCreate` builds a child object with an audio
 * source, whose streamed clip calls `Generate` for its samples. `Connect` starts playback,
 * `OnFrame` works out how clear the tone is, and `OnPhysicsStep` fades the strength and stops the
 * sound once no antenna is linked. `Generate` reads both values and advances a position that is
 * shared between receivers, so that the next one to start goes on from there.
 */
#include "machines/sound/antenna.h"

#include <numbers>

#include "core/global.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"
#include "frontend/stats/stat_manager.h"
#include "machines/sound/jukebox.h"
#include "state/optout.h"
#include "world/maps/map.h"
#include "world/maps/map_loader.h"

namespace game {
namespace {

constexpr float kMinDistance = 4;
constexpr float kMaxDistance = 50;
constexpr float kSignalFade = 5;  // of the strength, per second
/// The tone is clear within about 3.2 units of the target.
constexpr float kNearness = 10;
// Keeps the division finite when the receiver is exactly on the target.
constexpr float kLeastSquaredDistance = 0.1f;
constexpr float kClearTone = 0.9f;
constexpr float kSecondsToCount = 3;
constexpr double kPatternSeconds = 60;
constexpr double kNoiseSpeed = 0.754578;
constexpr float kNoiseRow = 3498.346f;
constexpr double kLowestTone = 100;  // Hz
constexpr double kToneRange = 2900;

struct Broadcast {
  uint32_t position = 0;
};

}  // namespace

COMPONENT(AntennaReceiverBehaviour) {
  type.Runtime(FIELDS(ConnectedAntennae, SignalStrength));
  type.Authored(FIELDS(TargetPosition, TargetMap));
}

uint32_t& AntennaReceiverBehaviour::globalStartAudioPos() { return Service<Broadcast>().position; }

void AntennaReceiverBehaviour::OnCreate() {
  // Decided once, at creation. A receiver without a target map never gets a clear tone.
  correctMap = TargetMap && MapLoaderBehaviour::CurrentMap() == TargetMap;
  rand = RandomStream(Random::RangeInt(0, INT32_MAX));

  componentChild = CreateObject("antenna", object);
  componentChild->AddComponent<Optout>();
  audioSource = componentChild->AddComponent<AudioSource>();
  audioSource->playOnCreation = false;
  audioSource->loop = true;
  audioSource->spatialBlend = 1;
  audioSource->minDistance = kMinDistance;
  audioSource->maxDistance = kMaxDistance;
  audioSource->rolloff = Rolloff::Linear;
  if (Global::main) Global::main->AddAudioSource(audioSource);

  // The clip holds a handle, not the component, since it may be heard once more after this is gone.
  audioProvider =
      AudioClip::CreateStream("radioClip", sampleRate, sampleRate,
                              [receiver = Ref<AntennaReceiverBehaviour>(this)](std::span<float> out) {
                                if (receiver) {
                                  receiver->Generate(out);
                                } else {
                                  std::fill(out.begin(), out.end(), 0.0f);
                                }
                              });
  audioSource->clip = audioProvider;
}

void AntennaReceiverBehaviour::Connect() {
  if (!enabled) return;
  if (const Ref<JukeboxBehaviour> jukebox = object->GetComponent<JukeboxBehaviour>()) jukebox->StopMusic();
  if (IsPlaying()) return;
  // Taken over only when starting from silence, so linking a second antenna does not make the
  // sound jump.
  currentAudioPosition = globalStartAudioPos();
  StartSound();
}

bool AntennaReceiverBehaviour::IsPlaying() const { return audioSource && audioSource->IsPlaying(); }

void AntennaReceiverBehaviour::StartSound() {
  if (audioSource && !audioSource->IsPlaying()) audioSource->Play();
}

void AntennaReceiverBehaviour::StopSound() {
  if (audioSource) audioSource->Stop();
}

void AntennaReceiverBehaviour::OnFrame() {
  if (ConnectedAntennae == 0) return;
  FollowTarget(Time::Delta());
}

void AntennaReceiverBehaviour::FollowTarget(float dt) {
  // Kept so that `Generate` can glide from the last frame's clarity to this one's instead of
  // jumping at a buffer's start.
  audioInformation.OldFactor = audioInformation.CurrentFactor;
  if (!correctMap) {
    audioInformation.CurrentFactor = 0;
    return;
  }
  const float nearness =
      Min(kNearness / Max(LengthSquared(object->Position() - TargetPosition), kLeastSquaredDistance), 1.0f);
  // At 5 units the squared distance is 25, so nearness is 10 / 25 = 0.4 and the factor 0.16. The
  // factor passes 0.9 within about 3.25 units.
  audioInformation.CurrentFactor = nearness * nearness;
  if (audioInformation.CurrentFactor <= kClearTone) return;
  timeSpentNearTarget += dt;
  // Once found, every frame spent there counts.
  if (timeSpentNearTarget > kSecondsToCount) StatManager::IncrementInteger(StatManager::Stat::SIGNAL);
}

void AntennaReceiverBehaviour::OnPhysicsStep() {
  if (ConnectedAntennae > 0) {
    // Takes a share of what is left, so the fade is exponential: with a step of 0.02 s, a tenth
    // goes each step. The clamp keeps a long step from overshooting zero.
    SignalStrength = Lerp(SignalStrength, 0.0f, Clamp01(Time::kStep * kSignalFade));
  } else if (IsPlaying()) {
    StopSound();
  }
}

void AntennaReceiverBehaviour::OnEnable() {
  // Goes on from this receiver's own position, not the shared one.
  if (ConnectedAntennae > 0) StartSound();
}

void AntennaReceiverBehaviour::OnDisable() { StopSound(); }

void AntennaReceiverBehaviour::OnDestroy() {
  // Silenced before anything else goes, so that the generator is never asked for more.
  StopSound();
  // The clip may outlive this component, so its callback is cut before the handle is dropped.
  if (audioProvider) audioProvider->generator = nullptr;
  if (Global::main && audioSource) Global::main->RemoveAudioSource(audioSource);
  if (componentChild) Destroy(componentChild);
  audioProvider = nullptr;
}

void AntennaReceiverBehaviour::Generate(std::span<float> samples) {
  const size_t count = samples.size();
  const float oldFactor = audioInformation.OldFactor;
  const float currentFactor = audioInformation.CurrentFactor;
  const float strength = SignalStrength;
  for (size_t i = 0; i < count; ++i) {
    float sample = 0;
    // The strength is each sample's chance of being heard: at 0.25, about three samples in four
    // stay at zero.
    if (double(rand.Value()) <= strength) {
      const double noise = rand.Value();
      const double seconds = double(currentAudioPosition) / sampleRate;
      // Taking the remainder keeps the noise coordinate below about 45.3, where a float is still
      // fine enough, and makes the pitch pattern repeat each minute.
      const float wander = PerlinNoise(float(std::fmod(seconds, kPatternSeconds) * kNoiseSpeed), kNoiseRow);
      // A wander of 0.5 gives 100 + 2900 * 0.5 = 1550 Hz; the result stays within 100 to 3000 Hz.
      const double hertz = wander < 0 ? kLowestTone : kLowestTone + kToneRange * Min(wander, 1.0f);
      const double tone = std::sin(seconds * 2 * std::numbers::pi * hertz);
      // A buffer of one sample takes the clarity of this frame.
      const float across = count > 1 ? Clamp01(float(i) / float(count - 1)) : 1;
      const float clarity = oldFactor + across * (currentFactor - oldFactor);
      // Clarity is squared once more, so the tone emerges late: a factor of 0.16 mixes in only
      // about 2.6% of it.
      sample = float(noise + (tone - noise) * Min(clarity * clarity, 1.0f));
    }
    samples[i] = sample;
    // Dropped samples count too, so a weak signal loses pieces of the broadcast without delaying
    // it.
    ++currentAudioPosition;
    globalStartAudioPos() = currentAudioPosition;
  }
}

}  // namespace game
