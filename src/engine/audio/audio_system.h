#pragma once

#include <unordered_map>

#include "engine/audio/audio.h"
#include "engine/audio/device.h"

namespace engine {
class AudioListener;
}

namespace engine::audio {

class Ear;

/// Moves the playing sources along, and lends the device's voices to the loudest of them. Nothing that
/// the game can observe of a source depends on the device. Private to the audio folder.
class System {
 public:
  using Playback = AudioSource::Playback;

  bool Open(bool asLoopback);
  void Update(float seconds);

  void NoteStart(AudioSource& source, const Playback& playback);
  /// Takes its voice away, if it has one.
  void Silence(Playback& playback);
  int VoicesInUse() const { return voicesInUse; }

  std::vector<AudioListener*> listeners;
  std::vector<StartedClip> started;
  std::vector<float> heard;

 private:
  struct Candidate {
    Playback* playback;
    VoiceMix mix;
    float audibility;
  };
  struct Stream {
    Ref<AudioSource> source;
    Asset<AudioClip> clip;
    int voice;
    float seconds;  // that it has moved on in this frame
  };

  void Advance(AudioSource& source, float seconds);
  void Nominate(AudioSource& source, const Ear& ear);
  void AssignVoices();
  void StartVoice(Playback& playback, const VoiceMix& mix);
  void FeedStreams(float seconds);
  void RenderLoopback(float seconds);

  std::unique_ptr<Device> device;
  std::unordered_map<Asset<AudioClip>, Device::Buffer> buffers;
  bool loopback = false;
  double framesOwed = 0;
  int voicesInUse = 0;

  std::vector<Ref<AudioSource>> playing;
  // Kept between frames for their memory.
  std::vector<Candidate> candidates;
  std::vector<Stream> streams;
  std::vector<float> generated;
};

}  // namespace engine::audio
