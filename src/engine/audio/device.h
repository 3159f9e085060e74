#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

namespace engine::audio {

struct Samples;

/// How one voice is to be heard, with distance, mixer and listener already accounted for.
struct VoiceMix {
  float gain = 0;
  float pitch = 1;
  /// From -1 (left) to 1.
  float pan = 0;
  /// The shares that are heard directly and sent to the effects, each from 0 to 1.
  float dry = 1, reverb = 0, distortion = 0;
  /// In hertz; 0 for none.
  float highPass = 0;
  bool loop = false;

  bool operator==(const VoiceMix&) const = default;
};

/// The sound card, or memory in its place: a fixed set of voices and the two effects that they share.
/// Private to the audio folder; only one may exist at a time.
class Device {
 public:
  using Buffer = unsigned;
  static constexpr int kNoVoice = -1;
  static constexpr int kVoices = 96;

  /// Null when there is none to be had.
  static std::unique_ptr<Device> OpenSpeakers();
  /// A device that is heard only through Render.
  static std::unique_ptr<Device> OpenLoopback(int sampleRate);
  ~Device();

  /// The buffer lasts as long as the device.
  Buffer Upload(const Samples& samples);

  /// Both give a voice, or kNoVoice when all are busy. A stream begins when it is first fed.
  int Start(Buffer buffer, float fromSeconds, const VoiceMix& mix);
  int StartStream(const VoiceMix& mix);
  void SetMix(int voice, const VoiceMix& mix);
  bool IsHungry(int stream);
  void Feed(int stream, std::span<const float> mono, int sampleRate);
  /// Both give the voice back: silenced without a click, or left to play the little that remains of it.
  void FadeOut(int voice);
  void PlayOut(int voice);

  void SetReverbDecay(float seconds);
  /// Call once a frame. Frees the voices that were given back and have ended.
  void Advance(float seconds);
  /// For a loopback device: mixes the next stereo frames.
  void Render(std::span<float> interleaved);

 private:
  struct Connection;
  struct Voice {
    unsigned source = 0;
    std::array<Buffer, 5> streamBuffers{};
    size_t fed = 0;
    VoiceMix mix;
    float distortedGain = 0;
    bool busy = false;
    float secondsLeft = 0;  // above 0 once it has been given back
  };
  struct Effect {
    unsigned settings = 0, slot = 0;
  };

  explicit Device(std::unique_ptr<Connection> connection);
  static Effect CreateEffect(int type);
  int Claim(const VoiceMix& mix);
  void Apply(Voice& voice, VoiceMix mix, bool always);
  void Send(const Voice& voice, int index, const Effect& effect, float share);
  void Free(Voice& voice);

  std::unique_ptr<Connection> connection;
  std::array<Voice, kVoices> voices;
  std::vector<Buffer> uploads;
  Effect reverb, distortion;
  unsigned filter = 0;
  float reverbDecay = 0, distortedGain = 1;
};

}  // namespace engine::audio
