#pragma once

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
class Sprite;
class SpriteRenderer;
class VideoClip;
class VideoPlayer;
struct Collision;
}  // namespace engine

namespace game {

class ActivationPropagation;
class Map;
class PhysicalBehaviour;
struct Shot;

/// A set that plays its programme, picture and sound, while switched on. Knocks, shots, pulses and heat break
/// it for good. Between midnight and three it shows the night programme, on one day of the year a special
/// one, and at one place of one map another.
class TelevisionBehaviour : public Component {
 public:
  /// The programme changes within this many units of `B2Pos`.
  static constexpr float kSpecialPlaceRadius = 8;
  /// The special day, and the night hours, by the local clock.
  static constexpr int kSpecialMonth = 12;
  static constexpr int kSpecialDay = 5;
  static constexpr int kNightEndHour = 3;

  Ref<SpriteRenderer> MyRenderer;
  Ref<SpriteRenderer> ScreenRenderer;
  Ref<AudioSource> Audio;
  Ref<VideoPlayer> Video;
  Asset<Sprite> BrokenTelly;
  Asset<Sprite> AltTelly;
  Asset<Sprite> AltBrokenTelly;
  float TemperatureThreshold = 300;  // degrees Celsius
  /// Nothing reads it.
  float NoiseInterval = 0;
  bool Broken = false;
  bool Activated = false;
  /// The normal impulse of a contact that breaks it.
  float BreakingTreshold = 2;
  Asset<VideoClip> MessageVideo;
  Asset<AudioClip> MessageAudio;
  Vec2 B2Pos;
  Asset<Map> B2Map;
  Asset<VideoClip> B2Video;
  Asset<AudioClip> B2Audio;
  Asset<VideoClip> B3Video;
  Asset<AudioClip> B3Audio;
  /// May be absent: bursts as the screen breaks.
  Ref<ParticleSystem> BreakEffect;
  /// Seconds into the programme.
  double videoTime = 0;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void Use(const ActivationPropagation& signal);
  void Shot(const game::Shot& shot);
  void OnCollisionEnter2D(const Collision& collision);

  void UpdateActivation();
  /// Once; nothing mends it.
  void Break();
  /// Whether the night programme is on.
  bool IsAlt() const { return alt; }

 private:
  void ChooseProgramme();
  void FollowSpecialPlace();
  void Restart();
  void Play();
  void Stop();

  bool alt = false;
  Asset<VideoClip> prevVid;
  Asset<AudioClip> prevAud;
  Ref<PhysicalBehaviour> physicalBehaviour;
};

}  // namespace game
