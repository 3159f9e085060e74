/*
 * Plays sound through OpenAL with a fixed set of sources, one to a voice, and two effect slots
 * that the voices share. Claim takes a free voice and applies its whole mix; later calls to SetMix
 * send only what changed. A voice that is given back stays busy until Advance sees that it has
 * ended or its time is up, and Free then resets it. The one filter object serves all voices, since
 * OpenAL copies a filter's settings when it is attached.
 */
#include "engine/audio/device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/wav.h"

namespace engine::audio {
namespace {

constexpr float kHighestGain = 4;
/// The library glides to a new gain over one of its periods; this is several of them.
constexpr float kFadeSeconds = 0.08f;
/// The most that the device can lag behind the game's clock.
constexpr float kPlayOutSeconds = 0.25f;

/// The library's filters are shelves with a fixed corner at 250 Hz. These stand for the two sides of it.
constexpr float kBelowShelf = 90, kAboveShelf = 900;  // hertz

// The response of a second-order high-pass: 1 with a cutoff of 0, about 0.71 at the cutoff, and
// about 0.01 at a tenth of it.
float HighPassGain(float frequency, float cutoff) {
  const float ratio = cutoff / frequency;
  return 1 / std::sqrt(1 + ratio * ratio * ratio * ratio);
}

ALint SourceValue(ALuint source, ALenum name) {
  ALint value = 0;
  alGetSourcei(source, name, &value);
  return value;
}

}  // namespace

struct Device::Connection {
  ALCdevice* device;
  ALCcontext* context = nullptr;

  static std::unique_ptr<Connection> Open(ALCdevice* device, std::vector<ALCint> attributes) {
    if (!device) return nullptr;
    // Owns the device from here on, so the early return below also closes it.
    std::unique_ptr<Connection> connection(new Connection{device});
    // The limiter keeps a pile-up of loud sounds from clipping.
    attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, ALC_HRTF_SOFT, ALC_FALSE,
                                         ALC_MAX_AUXILIARY_SENDS, 2, 0});
    connection->context = alcCreateContext(device, attributes.data());
    if (!connection->context || !alcMakeContextCurrent(connection->context)) return nullptr;
    return connection;
  }

  ~Connection() {
    // A context must not be current when it is destroyed.
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
  }
};

std::unique_ptr<Device> Device::OpenSpeakers() {
  auto connection = Connection::Open(alcOpenDevice(nullptr), {});
  return std::unique_ptr<Device>(connection ? new Device(std::move(connection)) : nullptr);
}

std::unique_ptr<Device> Device::OpenLoopback(int sampleRate) {
  auto connection = Connection::Open(alcLoopbackOpenDeviceSOFT(nullptr),
                                     {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                      ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate});
  return std::unique_ptr<Device>(connection ? new Device(std::move(connection)) : nullptr);
}

// The connection is declared before the effects and so is initialised first, which CreateEffect
// needs: OpenAL calls work only with a current context. For the same reason it is destroyed last,
// after the destructor's body has deleted the OpenAL objects.
Device::Device(std::unique_ptr<Connection> opened)
    : connection(std::move(opened)),
      reverb(CreateEffect(AL_EFFECT_REVERB)),
      distortion(CreateEffect(AL_EFFECT_DISTORTION)) {
  // The gain in a mix already includes distance, so OpenAL must not weaken the sound again.
  alDistanceModel(AL_NONE);
  for (Voice& voice : voices) {
    alGenSources(1, &voice.source);
    // A source's gain is otherwise capped at 1, and louder mixes would be lost.
    alSourcef(voice.source, AL_MAX_GAIN, kHighestGain);
    alSourcei(voice.source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alGenBuffers(ALsizei(voice.streamBuffers.size()), voice.streamBuffers.data());
  }
  alGenFilters(1, &filter);
  alFilteri(filter, AL_FILTER_TYPE, AL_FILTER_HIGHPASS);

  // These settings reach the slot only when SetReverbDecay attaches the effect. `reverbDecay`
  // starts at 0, so the first other value does that.
  alEffectf(reverb.settings, AL_REVERB_GAIN, 1);
  alEffectf(reverb.settings, AL_REVERB_GAINHF, 0.5f);
  alEffectf(reverb.settings, AL_REVERB_DECAY_HFRATIO, 0.6f);

  // A hard edge with the widest band that the effect allows: an overdriven loudspeaker.
  alEffectf(distortion.settings, AL_DISTORTION_EDGE, 0.85f);
  alEffectf(distortion.settings, AL_DISTORTION_GAIN, 0.7f);
  alEffectf(distortion.settings, AL_DISTORTION_EQCENTER, 1000);
  alEffectf(distortion.settings, AL_DISTORTION_EQBANDWIDTH, 4000);
  alAuxiliaryEffectSloti(distortion.slot, AL_EFFECTSLOT_EFFECT, ALint(distortion.settings));
}

Device::~Device() {
  // Sources go first, because OpenAL refuses to delete buffers and effect slots that a source
  // still uses. Slots go before their effects in the same way.
  for (Voice& voice : voices) {
    alDeleteSources(1, &voice.source);
    alDeleteBuffers(ALsizei(voice.streamBuffers.size()), voice.streamBuffers.data());
  }
  for (const Effect& effect : {reverb, distortion}) {
    alDeleteAuxiliaryEffectSlots(1, &effect.slot);
    alDeleteEffects(1, &effect.settings);
  }
  alDeleteBuffers(ALsizei(uploads.size()), uploads.data());
  alDeleteFilters(1, &filter);
}

Device::Effect Device::CreateEffect(int type) {
  Effect effect;
  alGenEffects(1, &effect.settings);
  alEffecti(effect.settings, AL_EFFECT_TYPE, type);
  alGenAuxiliaryEffectSlots(1, &effect.slot);
  return effect;
}

Device::Buffer Device::Upload(const Samples& samples) {
  Buffer& buffer = uploads.emplace_back();
  alGenBuffers(1, &buffer);
  alBufferData(buffer, samples.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data.data(),
               ALsizei(samples.data.size() * sizeof(int16_t)), samples.sampleRate);
  return buffer;
}

int Device::Claim(const VoiceMix& mix) {
  const auto voice = std::find_if(voices.begin(), voices.end(), [](const Voice& v) { return !v.busy; });
  if (voice == voices.end()) return kNoVoice;
  voice->busy = true;
  // Everything is sent, because the source still has the settings of its last use, such as the
  // gain of 0 from a fade, while `voice.mix` is back at its defaults.
  Apply(*voice, mix, true);
  return int(voice - voices.begin());
}

int Device::Start(Buffer buffer, float fromSeconds, const VoiceMix& mix) {
  const int index = Claim(mix);
  if (index == kNoVoice) return kNoVoice;
  Voice& voice = voices[index];
  alSourcei(voice.source, AL_BUFFER, ALint(buffer));
  alSourcef(voice.source, AL_SEC_OFFSET, fromSeconds);
  alSourcePlay(voice.source);
  return index;
}

int Device::StartStream(const VoiceMix& mix) { return Claim(mix); }

void Device::SetMix(int voice, const VoiceMix& mix) { Apply(voices[voice], mix, false); }

void Device::Apply(Voice& voice, VoiceMix mix, bool always) {
  // Distortion flattens whatever level it is fed, so the voice enters it at full strength and its gain
  // is applied behind it.
  const float level = std::min(mix.gain, 1.0f);
  // Set before the early return, because a change of gain may show nowhere else once the mix is
  // rewritten. With gain 0.5, distortion 0.8 and dry 0.2, this is 0.4, dry becomes 0.1, and the
  // source itself plays at 1.
  voice.distortedGain = mix.distortion * level;
  if (mix.distortion > 0) {
    mix.dry *= level;
    mix.reverb *= level;
    mix.gain = mix.distortion = 1;
  }
  if (!always && mix == voice.mix) return;
  // `voice.mix` has to be up to date before the calls to Send, which read the high-pass from it.
  const VoiceMix old = std::exchange(voice.mix, mix);
  const auto changed = [&](auto... members) { return always || ((mix.*members != old.*members) || ...); };
  if (changed(&VoiceMix::gain)) alSourcef(voice.source, AL_GAIN, std::min(mix.gain, kHighestGain));
  if (changed(&VoiceMix::pitch)) alSourcef(voice.source, AL_PITCH, mix.pitch);
  if (changed(&VoiceMix::loop)) alSourcei(voice.source, AL_LOOPING, mix.loop);
  // The default listener looks along -z, so a pan of 0 is straight ahead and 1 is 45 degrees to
  // the right.
  if (changed(&VoiceMix::pan)) alSource3f(voice.source, AL_POSITION, mix.pan, 0, -1);
  if (changed(&VoiceMix::dry, &VoiceMix::highPass)) {
    const float above = HighPassGain(kAboveShelf, mix.highPass);
    alFilterf(filter, AL_HIGHPASS_GAIN, mix.dry * above);
    // OpenAL multiplies this with the gain above, so dividing by `above` leaves the low side at
    // dry times its own response. With a cutoff of 900 the high side gets about 0.71 and the low
    // side about 0.01.
    alFilterf(filter, AL_HIGHPASS_GAINLF, HighPassGain(kBelowShelf, mix.highPass) / above);
    alSourcei(voice.source, AL_DIRECT_FILTER, ALint(filter));
  }
  if (changed(&VoiceMix::reverb, &VoiceMix::highPass)) Send(voice, 0, reverb, mix.reverb);
  if (changed(&VoiceMix::distortion)) Send(voice, 1, distortion, mix.distortion);
}

void Device::Send(const Voice& voice, int index, const Effect& effect, float share) {
  alFilterf(filter, AL_HIGHPASS_GAIN, share);
  alFilterf(filter, AL_HIGHPASS_GAINLF, HighPassGain(kBelowShelf, voice.mix.highPass));
  // A share of 0 disconnects the send instead of feeding the effect silence.
  alSource3i(voice.source, AL_AUXILIARY_SEND_FILTER, share > 0 ? ALint(effect.slot) : AL_EFFECTSLOT_NULL,
             index, ALint(filter));
}

bool Device::IsHungry(int stream) {
  const Voice& voice = voices[stream];
  // Until all five buffers have been used there is a fresh one to fill; after that, one has to be
  // played out first.
  return voice.fed < voice.streamBuffers.size() || SourceValue(voice.source, AL_BUFFERS_PROCESSED) > 0;
}

void Device::Feed(int stream, std::span<const float> mono, int sampleRate) {
  Voice& voice = voices[stream];
  // One that ran dry would count whatever is queued as played already, so it starts afresh.
  if (voice.fed > 0 && SourceValue(voice.source, AL_SOURCE_STATE) != AL_PLAYING) {
    alSourcei(voice.source, AL_BUFFER, 0);
    voice.fed = 0;
  }
  // Call only when IsHungry. The buffers go round in order, so the next one is also the oldest in
  // the queue: with `fed` at 7 it is number 2, filled when `fed` was 2. It must be unqueued before
  // it can be filled again.
  Buffer buffer = voice.streamBuffers[voice.fed % voice.streamBuffers.size()];
  if (voice.fed >= voice.streamBuffers.size()) alSourceUnqueueBuffers(voice.source, 1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, mono.data(), ALsizei(mono.size_bytes()), sampleRate);
  alSourceQueueBuffers(voice.source, 1, &buffer);
  // Only the first buffer starts the source; playing it again later would rewind the queue.
  if (voice.fed++ == 0) alSourcePlay(voice.source);
}

void Device::FadeOut(int voice) {
  // `voice.mix` keeps the old gain; Claim makes up for that by applying everything at the next
  // use.
  alSourcef(voices[voice].source, AL_GAIN, 0);
  voices[voice].secondsLeft = kFadeSeconds;
}

void Device::PlayOut(int voice) { voices[voice].secondsLeft = kPlayOutSeconds; }

void Device::Free(Voice& voice) {
  alSourceStop(voice.source);
  // Detaches the stream's buffers too, so that the next user can fill them.
  alSourcei(voice.source, AL_BUFFER, 0);
  // Keeps the OpenAL names and resets the rest, which also clears `busy`.
  voice = {.source = voice.source, .streamBuffers = voice.streamBuffers};
}

void Device::SetReverbDecay(float seconds) {
  if (seconds == std::exchange(reverbDecay, seconds)) return;
  alEffectf(reverb.settings, AL_REVERB_DECAY_TIME,
            std::clamp(seconds, AL_REVERB_MIN_DECAY_TIME, AL_REVERB_MAX_DECAY_TIME));
  // The slot holds a copy of the settings, so a change is heard only when the effect is attached
  // again.
  alAuxiliaryEffectSloti(reverb.slot, AL_EFFECTSLOT_EFFECT, ALint(reverb.settings));
}

void Device::Advance(float seconds) {
  float loudest = 0;
  // The voices share one distortion slot and enter it at full strength, so its output follows the
  // loudest of them: with 0.4 and 0.1 the slot plays at 0.4.
  for (const Voice& voice : voices) loudest = std::max(loudest, voice.distortedGain);
  if (loudest != std::exchange(distortedGain, loudest)) {
    alAuxiliaryEffectSlotf(distortion.slot, AL_EFFECTSLOT_GAIN, loudest);
  }

  for (Voice& voice : voices) {
    if (voice.secondsLeft <= 0) continue;
    voice.secondsLeft -= seconds;
    // A looping voice never stops by itself, so the time limit ends it; a short sound that has
    // finished is freed before its time is up.
    if (voice.secondsLeft <= 0 || SourceValue(voice.source, AL_SOURCE_STATE) != AL_PLAYING) Free(voice);
  }
}

void Device::Render(std::span<float> interleaved) {
  // OpenAL counts in frames, and a stereo frame is two floats.
  alcRenderSamplesSOFT(connection->device, interleaved.data(), ALCsizei(interleaved.size() / 2));
}

}  // namespace engine::audio
