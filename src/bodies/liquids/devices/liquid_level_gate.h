#pragma once

#include "core/prelude.h"

namespace engine {
class AudioClip;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

/// Obsolete. A panel meant to pass signals while a level lies above or below its threshold. Nothing ever sets
/// it passing, so it never does; it is kept so that old saves and mods still load. No item carries it.
class LiquidLevelGateBehaviour : public Component {
 public:
  enum class LiquidLevelDetectorMode { GreaterThan, LessThan };

  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  float CursorMaxDistance = 0;
  Ref<GameObject> PassthroughLight;
  Ref<SpriteRenderer> Cursor;
  /// Nothing plays it.
  Asset<AudioClip> Tick;
  /// The share of the level, 0..1.
  float Threshold = 0.5f;
  LiquidLevelDetectorMode Mode = LiquidLevelDetectorMode::GreaterThan;
  bool TriggerOnExit = false;

  bool Passingthrough() const { return passingThrough; }

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnBeforeDraw() override;
  /// A share in percent, which is clamped to 0..100.
  void SetThresholdPercentage(float percentage);

 private:
  void PassSignal();

  bool passingThrough = false;
};

}  // namespace game
