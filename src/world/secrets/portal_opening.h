#pragma once

#include "core/prelude.h"
#include "engine/audio/audio_source.h"

namespace game {

/// A rift that grows along its curve for as long as its sound lasts, then bursts into a portal.
class WhOpening final : public Component {
 public:
  Curve GrowingCurve;  // scale by progress
  Asset<Prefab> Wh;    // the portal it leaves
  Ref<engine::AudioSource> AudioSource;
  float duration = 1;  // seconds; the length of the sound's clip where there is one
  float t = 0;         // 0..1

  void OnCreate() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

 private:
  static constexpr float kShake = 0.5f;
  static constexpr float kShakeDistanceInfluence = 0.7f;

  void End();
};

}  // namespace game
