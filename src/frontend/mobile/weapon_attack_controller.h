#pragma once

#include "core/prelude.h"

namespace engine {
class Rigidbody;
class Slider;
}  // namespace engine

namespace game {

class Global;
class PhysicalBehaviour;
class ToolControllerBehaviour;

/// Two-finger use on a touch screen: while one finger holds an object, a second finger's distance from it
/// sets how often the selection is used. The slider shows the distance.
class WeaponAttackController : public Component {
 public:
  /// Fingers nearer than these, in screen pixels, do nothing, use once, use without the single-use event,
  /// and use continuously as well.
  static constexpr float kLeastDistance = 600;
  static constexpr float kSlowDistance = 650;
  static constexpr float kFastDistance = 750;
  /// Seconds of game time between uses, slowest first.
  static constexpr float kSlowInterval = 0.8f;
  static constexpr float kMediumInterval = 0.4f;
  static constexpr float kFastInterval = 0.2f;

  Ref<game::Global> global;
  Ref<engine::Slider> distanceSlider;

  void OnFirstFrame() override;
  void OnFrame() override;

  /// Between the fingers, in screen pixels; 0 without a touch.
  float FingerDistance() const { return distance; }

 private:
  void AimStep(Ref<Rigidbody> rigidbody);
  void UseStep(Ref<Rigidbody> rigidbody);
  /// Whether a use that must wait this long may happen now; if so, it counts as the last.
  bool Due(float interval);
  void ShowSlider(bool show);

  Ref<ToolControllerBehaviour> toolController;
  Ref<PhysicalBehaviour> selected;
  Vec2 firstTouch;
  Vec2 secondTouch;
  Vec2 direction;
  float distance = 0;  // screen pixels
  float lastUse = 0;   // game time
  bool firstTouchCancelled = false;
};

/// A melee weapon that the two-finger gesture could throw.
class MeleeWeapon : public Component {
 public:
  Ref<game::PhysicalBehaviour> physicalBehaviour;

  void OnFirstFrame() override;
  /// Points the weapon along `direction`, lets go of its target joint and gives it an impulse of
  /// `direction` × `power`.
  void ThrowObject(float power, Vec2 direction);
};

}  // namespace game
