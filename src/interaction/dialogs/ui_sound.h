#pragma once

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

/// The sounds of the interface: `UISoundBehaviour::Main->Warning()`.
class UISoundBehaviour : public Component {
 public:
  static inline Ref<UISoundBehaviour> Main;

  Ref<engine::AudioSource> AudioSource;
  Asset<AudioClip> DefaultClip;
  Asset<AudioClip> WarningClip;
  Asset<AudioClip> ErrorClip;
  Asset<AudioClip> ScrollClip;

  void OnCreate() override { Main = this; }
  void OnFirstFrame() override { Refresh(); }

  /// Gives every button, toggle and slider of the scene its sound, once. Call it after making controls.
  /// Buttons tagged "NoSoundButton" stay silent.
  static void Refresh();

  void Blip();
  void Warning();
  void Error();
  void Scroll();

 private:
  void OnSliderMoved();

  float lastScrollTime = 0;  // real seconds
};

}  // namespace game
