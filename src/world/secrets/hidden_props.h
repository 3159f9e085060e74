#pragma once

#include "core/prelude.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"

namespace game {

/// A box that fades away the first time a camera sees it.
class PoliceBoxBehaviour final : public Component {
 public:
  Ref<engine::SpriteRenderer> SpriteRenderer;
  float Duration = 1;  // seconds of fading

  bool IsBusy() const { return isBusy; }

  void OnVisible();

 private:
  Routine Fade();

  bool isBusy = false;
};

/// Plays one sound when the device's clock reaches the start of the day and another at its end,
/// each at most once a day.
class SpookyStuffBehaviour final : public Component {
 public:
  Ref<AudioSource> Source;
  Asset<AudioClip> EndOfDaySound;
  Asset<AudioClip> StartOfDaySound;
  int StartOfDayTime = 7;  // hours
  int EndOfDayTime = 21;

  void OnFirstFrame() override;
  /// Looks at the clock once.
  void Check();

 private:
  static constexpr float kTickSeconds = 60;  // real ones

  Routine Tick();

  bool hadStart = false;
  bool hadEnd = false;
  int lastDay = 0;
};

/// Feeds a backdrop's shader with where the main camera is, relative to the object, and its zoom.
class Vila final : public Component {
 public:
  std::string OffsetName = "_Offset";
  std::string OrthoName = "_Ortho";
  Asset<Material> material;

  void OnCreate() override;
  void OnBeforeDraw() override;

 private:
  Ref<Camera> cam;
  Symbol offset;
  Symbol ortho;
};

}  // namespace game
