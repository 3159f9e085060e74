#pragma once

#include <functional>
#include <string_view>

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
class LineRenderer;
class SliderJoint;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// Pulls its hook in or pays it out along a slider between two limits, on the charge of its body or on its
/// own battery, which a red signal switches. Other signals reverse it.
class WinchBehaviour : public Component {
 public:
  static constexpr float InternalBatteryPower = 5;
  /// Charge beyond this adds no speed.
  static constexpr float kMaxPower = 20;
  /// Slider speeds below this, in units per second, count as standing still for the sounds.
  static constexpr float kAudibleSpeed = 0.05f;

  Ref<GameObject> Wheel;
  Ref<SpriteRenderer> NegativeSpeedLight;
  Ref<SpriteRenderer> PositiveSpeedLight;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  /// Two points, one at each limit.
  Ref<LineRenderer> LimitGizmo;
  Ref<engine::SliderJoint> SliderJoint;
  Ref<AudioSource> WinchAudio;
  Asset<AudioClip> StartClip;
  Asset<AudioClip> Loop;
  Asset<AudioClip> EndClip;
  /// Its sign is the direction.
  float BaseSpeed = 0;
  /// 0 (off) or `InternalBatteryPower` (on).
  float InternalBattery = 0;
  float LowerLimit = 0;  // metres
  float UpperLimit = 25;

  /// Grows with the width of the winch, and turns round with its mirror image.
  float Speed() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFirstFrame() override;
  void OnFrame() override { TurnWheel(); }
  void OnPhysicsStep() override { AffectSlider(); }
  void Use(const ActivationPropagation& signal);

  void UpdateWinchLimits();
  void SetLights();
  /// Each keeps the limits at least 0.01 m apart.
  void SetLowerLimit(float metres);
  void SetUpperLimit(float metres);

 private:
  void TurnWheel();
  void AffectSlider();
  void HandleSound(float speed);
  void AddContextMenuButtons();
  void SetLimitFromContextMenu(std::string_view limit, float start,
                               std::function<void(WinchBehaviour&, float)> setter);

  float previousSpeed = 0;
};

}  // namespace game
