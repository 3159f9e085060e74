#pragma once

#include "core/prelude.h"

namespace engine {
class AudioClip;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

/// Lets the wires on its body relay while its charge is high enough against its maximum, and stops them
/// otherwise. When it opens it sends again what its body is being held active on, so that a held signal
/// is not lost behind it; a double-triggered gate does so when it closes too.
class GateBehaviour : public Component {
 public:
  static constexpr float kOpenDelay = 0.1f;  // seconds: the ordinary relay delay
  static constexpr float kClosedDelay = -1;

  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  Ref<SpriteRenderer> PowerLevelBar;
  Ref<SpriteRenderer> PassthroughLight;
  Ref<SpriteRenderer> Cursor;
  bool Passthrough = false;
  /// Of the threshold marker at 100 %, in the gate's units.
  float CursorMaxDistance = 0;
  Asset<AudioClip> Tick;
  /// Percent, as the template gives it; the gate works from `ThresholdPercentage`.
  float Threshold = 0;
  /// The charge that counts as 100 %.
  float MaxPower = 100;
  /// A fraction: 0.5 is 50 %.
  float ThresholdPercentage = 0;
  bool DoubleTrigger = false;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnBeforeDraw() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Percent, clamped to 0..100.
  void SetThreshold(float percent);

 private:
  void ResendHeldChannels();

  Vec2 barSize{1, 1};
  Vec2 barStartPos;
  Vec2 cursorStartPos;
};

}  // namespace game
