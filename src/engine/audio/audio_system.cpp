/*
 * Once a frame, Update moves the playbacks of the listed sources along on the game's clock, lends
 * voices to the loudest as heard by the last listener, and feeds the streams. The clock decides
 * where a playback is and when it ends; the device only follows. A playback holds the index of its
 * voice or kNoVoice, and `voicesInUse` has to change together with it. Finished playbacks leave
 * before candidates are gathered, and generators run after the voices are assigned, because they
 * may change the sources.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/ear.h"
#include "engine/audio/wav.h"
#include "engine/scene/time.h"

namespace engine::audio {
namespace {

// About -66 dB. A playback at or below it holds no voice, though its clock runs on.
constexpr float kInaudible = 5e-4f;
/// A clip keeps its voice until another is this much louder, so that two do not take turns.
constexpr float kHolderAdvantage = 1.5f;
constexpr size_t kStartsKept = 1000;
constexpr float kStreamChunkSeconds = 0.04f;

static_assert(kMostHeard < Device::kVoices, "some voices are always busy fading out");

}  // namespace

bool System::Open(bool asLoopback) {
  for (Ref<AudioSource> source : playing) {
    if (!source) continue;
    for (Playback& playback : source->playbacks) Silence(playback);
  }
  buffers.clear();
  // Assigning the new device directly would open it first, and the old one's destructor would then
  // clear the context that the new one had just made current.
  device.reset();
  device = asLoopback ? Device::OpenLoopback(kLoopbackRate) : Device::OpenSpeakers();
  loopback = asLoopback;
  return device != nullptr;
}

void System::NoteStart(AudioSource& source, const Playback& playback) {
  // `listed` keeps a source from entering `playing` twice, which would advance it twice a frame.
  if (!std::exchange(source.listed, true)) playing.push_back(source);
  started.reserve(2 * kStartsKept);
  // At 2000 entries the older 1000 go in one move, so the latest 1000 stay and the shift comes at
  // most once in 1000 starts.
  if (started.size() == 2 * kStartsKept) started.erase(started.begin(), started.begin() + kStartsKept);
  started.push_back({playback.clip, source, Clamp01(source.volume) * playback.scale, Time::FrameCount()});
}

void System::Silence(Playback& playback) {
  if (playback.voice == Device::kNoVoice) return;
  device->FadeOut(std::exchange(playback.voice, Device::kNoVoice));
  --voicesInUse;
}

void System::Update(float seconds) {
  std::erase_if(playing, [&](Ref<AudioSource> source) {
    if (!source) return true;
    Advance(*source, seconds);
    source->listed = !source->playbacks.empty();
    return !source->listed;
  });

  if (device) {
    const Ear ear(listeners.empty() ? nullptr : listeners.back());
    device->Advance(seconds);
    device->SetReverbDecay(ear.ReverbDecay());
    candidates.clear();
    for (Ref<AudioSource> source : playing) Nominate(*source, ear);
    AssignVoices();
  }
  FeedStreams(seconds);
  if (device && loopback) RenderLoopback(seconds);
}

void System::Advance(AudioSource& source, float seconds) {
  for (int i = int(source.playbacks.size()) - 1; i >= 0; --i) {
    Playback& playback = source.playbacks[i];
    if (!playback.oneShot && playback.clip != source.clip) {
      source.Remove(i);
      continue;
    }
    // The first update only marks the playback as begun, so it is not credited with the time of
    // the frame in which it was started.
    if (!std::exchange(playback.begun, true)) continue;
    if (playback.delay > 0) {
      // With a delay of 0.02 and frames of 0.016 it falls to 0.004 and then to -0.012. The sound
      // is heard from that frame on, from its starting place; the overshoot is not added to it.
      playback.delay -= seconds;
      continue;
    }
    playback.seconds += seconds * UsablePitch(source);
    const float length = playback.clip->length;
    if (playback.seconds < length) continue;
    if (source.loop && !playback.oneShot && length > 0) {
      // A clip of 2 seconds that has reached 2.01 goes on from 0.01. A voice playing an uploaded
      // buffer wraps by itself, through `mix.loop`.
      playback.seconds = std::fmod(playback.seconds, length);
      continue;
    }
    if (playback.voice != Device::kNoVoice) {
      // The clock can reach the end before the device does, so the voice may finish what is left.
      // Clearing the index first keeps Remove from fading it out.
      device->PlayOut(std::exchange(playback.voice, Device::kNoVoice));
      --voicesInUse;
    }
    source.Remove(i);
  }
}

void System::Nominate(AudioSource& source, const Ear& ear) {
  const VoiceMix sourceMix = ear.Hear(source);
  for (Playback& playback : source.playbacks) {
    VoiceMix mix = sourceMix;
    mix.gain *= playback.scale;
    mix.loop = source.loop && !playback.oneShot && !playback.clip->generator;
    // The negated comparison counts a NaN gain as inaudible too.
    if (playback.delay > 0 || !(mix.gain > kInaudible)) {
      Silence(playback);
      continue;
    }
    float audibility = mix.gain;
    // One-shots are blows and bangs, which are loudest at their start.
    if (playback.oneShot && playback.seconds > 0) {
      // Halfway through, a one-shot ranks at a quarter of its gain. Only the ranking changes, not
      // the mix that is heard.
      audibility *= Square(1 - float(playback.seconds) / playback.clip->length);
    }
    if (playback.voice != Device::kNoVoice) audibility *= kHolderAdvantage;
    candidates.push_back({&playback, mix, audibility});
  }
}

void System::AssignVoices() {
  if (candidates.size() > kMostHeard) {
    const auto losers = candidates.begin() + kMostHeard;
    // Moves the loudest kMostHeard to the front without a full sort. The candidates point into the
    // sources' playback vectors, so nothing may add or remove playbacks between Nominate and the
    // end of this method.
    std::nth_element(candidates.begin(), losers, candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.audibility > b.audibility; });
    for (auto loser = losers; loser != candidates.end(); ++loser) Silence(*loser->playback);
    candidates.erase(losers, candidates.end());
  }
  for (const Candidate& candidate : candidates) {
    if (candidate.playback->voice == Device::kNoVoice) {
      StartVoice(*candidate.playback, candidate.mix);
    } else {
      device->SetMix(candidate.playback->voice, candidate.mix);
    }
  }
}

void System::StartVoice(Playback& playback, const VoiceMix& mix) {
  if (playback.clip->generator) {
    playback.voice = device->StartStream(mix);
  } else {
    const auto [buffer, isNew] = buffers.try_emplace(playback.clip);
    if (isNew) buffer->second = device->Upload(ReadSamples(*playback.clip));
    // Starts at the clock's position, so a sound that had lost its voice comes back at the place
    // it has reached by now.
    playback.voice = device->Start(buffer->second, float(playback.seconds), mix);
  }
  // All voices can be busy while some still fade out; the playback then stays without one and is
  // tried again at the next update.
  if (playback.voice != Device::kNoVoice) ++voicesInUse;
}

void System::FeedStreams(float seconds) {
  // Listed first, because a generator is game code and may start or stop sources.
  for (Ref<AudioSource> source : playing) {
    for (const Playback& playback : source->playbacks) {
      if (!playback.clip->generator || playback.delay > 0) continue;
      streams.push_back({source, playback.clip, playback.voice, seconds * UsablePitch(*source)});
    }
  }
  for (const Stream& stream : streams) {
    // False when the source is gone, the length rounds to no samples or the guarded call reports
    // failure. That ends the feeding loop below, which would otherwise find the voice hungry for
    // ever.
    const auto generate = [&](float length) {
      generated.assign(RoundToInt(length * float(stream.clip->streamRate)), 0);
      return stream.source && !generated.empty() &&
             Guarded(stream.source.Get(), "sound generator", [&] { stream.clip->generator(generated); });
    };
    if (stream.voice == Device::kNoVoice) {
      // Nobody hears this, but the generator still makes the frame's share, so that it keeps pace
      // with the clock.
      generate(stream.seconds);
      continue;
    }
    // Here the device sets the pace: five buffers of 0.04 seconds keep it up to 0.2 ahead at pitch
    // 1.
    while (device->IsHungry(stream.voice) && generate(kStreamChunkSeconds)) {
      device->Feed(stream.voice, generated, stream.clip->streamRate);
    }
  }
  streams.clear();
}

void System::RenderLoopback(float seconds) {
  framesOwed += double(seconds) * kLoopbackRate;
  const size_t frames = size_t(framesOwed);
  // Carries the fraction over: when each update owes 16.5 frames, the first renders 16 and the
  // next 17, so the sound does not drift from the clock.
  framesOwed -= double(frames);
  heard.resize(heard.size() + frames * 2);
  device->Render(std::span(heard).last(frames * 2));
}

}  // namespace engine::audio
