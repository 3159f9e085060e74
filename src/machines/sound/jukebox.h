#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioDistortionFilter;
class AudioSource;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// Plays its tracks and lights up to the music. Strongly charged it grows loud and wild, shakes the view,
/// and on a sudden loud beat bursts the heads of the people near it.
class JukeboxBehaviour : public Component {
 public:
  /// Nothing reads it: music from the folder of custom songs is not decoded.
  static constexpr bool ShouldLoadCustomMusic = true;

  std::vector<Asset<AudioClip>> tracks;
  Ref<AudioSource> audioSource;
  Ref<game::PhysicalBehaviour> physicalBehaviour;
  /// Its material reads "_MusicVolume".
  Ref<SpriteRenderer> renderer;
  Gradient glowGradient;
  float glowGradientSpeed = 0.1f;  // colour cycles a second
  Ref<SpriteRenderer> glow;
  Ref<AudioDistortionFilter> Distortion;
  /// Reach of the head bursting, in units.
  float DamageRadius = 15;
  LayerMask DamageLayers;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnEnable() override;
  void OnDisable() override;
  void Use(const ActivationPropagation& signal);

  void NextSong();
  void PreviousSong();
  /// Past the end gives the first track, below 0 the last.
  void PlayIndex(int index);
  void StopMusic();

  /// 0..1: how loud the music seems now.
  float PerceivedVolume() const { return perceivedVolume; }

 private:
  void Play();
  void ShowPlayingNotification();
  void UpdateRenderer();
  void DestroyYourEars();

  int trackIndex = 0;
  float perceivedVolume = 0;
  float previousPerceivedVolume = 0;
  float chaos = 0;  // 0..1
};

/// Looks once in a run for the folder of custom jukebox music.
class JukeboxSongLoader : public Component {
 public:
  /// None until the first loader has looked; the jukeboxes play these in place of their own when there are
  /// any.
  static std::optional<std::vector<Asset<AudioClip>>>& CustomSongs();

  /// From the working folder.
  std::string Path = "Jukebox";
  std::vector<std::string> AllowedExtensions{".wav", ".mp3"};
  Event<> OnLoadStart;

  void OnFirstFrame() override;
  /// The folder's entries that are music. Nothing calls it.
  std::vector<std::string> LoadFiles() const;
};

}  // namespace game
