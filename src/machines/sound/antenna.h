#pragma once

#include <cstdint>
#include <span>

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class Map;

/// Plays what the antennas that energy wires link to it receive: noise that drops out as the signal weakens,
/// and, near a hidden place on one map, a clear tone that wanders in pitch.
class AntennaReceiverBehaviour : public Component {
 public:
  static constexpr int sampleRate = 44100;

  /// The wires keep these two.
  int ConnectedAntennae = 0;
  /// 0..1; it fades unless the wires keep it up.
  float SignalStrength = 0;
  /// Where the tone comes clear, on `TargetMap`.
  Vec2 TargetPosition;
  Asset<Map> TargetMap;

  void OnCreate() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// A wire has linked an antenna to it. Receivers go on with one broadcast, from where the last left off.
  void Connect();
  bool IsPlaying() const;
  /// Samples that this receiver has played of the broadcast, modulo 2^32.
  uint32_t AudioPosition() const { return currentAudioPosition; }

  /// The sound: fills the buffer with the next samples of the broadcast.
  void Generate(std::span<float> samples);

 private:
  struct AudioInformation {
    float OldFactor = 0;
    float CurrentFactor = 0;
  };

  void StartSound();
  void StopSound();
  void FollowTarget(float dt);

  /// Where the last receiver to play had got to. It outlives the scene, as a broadcast would.
  static uint32_t& globalStartAudioPos();

  Ref<GameObject> componentChild;
  Ref<AudioSource> audioSource;
  Asset<AudioClip> audioProvider;
  /// Unsigned, so that it wraps round after a day of broadcast.
  uint32_t currentAudioPosition = 0;
  RandomStream rand;
  AudioInformation audioInformation;
  float timeSpentNearTarget = 0;  // seconds, never reset
  bool correctMap = false;
};

}  // namespace game
