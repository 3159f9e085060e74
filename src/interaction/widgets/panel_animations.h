#pragma once

// In all of these an `Axis` of 0 is horizontal and 1 vertical.

#include "core/behaviours/trivial_animation.h"

namespace engine {
class RectTransform;
}

namespace game {

/// Moves its rectangle from where it was created, in game time.
class TranslationAnimationUIBehaviour : public TrivialAnimationBehaviour {
 public:
  Curve DistanceOverTime;
  int Axis = 0;
  float Multiplier = 1;

  void OnCreate() override;

 protected:
  void AnimationTick(float progress) override;

 private:
  Vec2 startPos;
};

/// An animation in real time that goes there when it is played, and back when it is played again.
class TwoWayAnimation : public TrivialAnimationBehaviour {
 public:
  bool isOpen = false;

 protected:
  engine::Routine Routine() override;
};

class RotateArrow : public TwoWayAnimation {
 public:
  /// Closed, the angle is `Offset` plus `Multiplier` times this; open, the first angle times this.
  Curve DegreeOverTime;
  float Offset = 0;
  float Multiplier = 1;

  void OnFirstFrame() override { startRotation = object->LocalRotation(); }

 protected:
  void AnimationTick(float progress) override;

 private:
  float startRotation = 0;
};

/// Slides its panel out of view by `Multiplier` times the curve, and back.
class HidePanel : public TwoWayAnimation {
 public:
  Curve AnimationCurve;
  int Axis = 0;
  float Multiplier = 1;
  /// Optional. While the panel is away it moves to the offset for phones, or to that for tablets.
  Ref<RectTransform> Arrow;
  Vec2 ArrowOffset;
  Vec2 ArrowOffsetIPad;

  void OnCreate() override;

 protected:
  engine::Routine Routine() override;
  void AnimationTick(float progress) override;

 private:
  Vec2 startPos;
  Vec2 arrowStartPos;
};

/// A spinner. It turns while the game is paused too.
class RotateUI : public Component {
 public:
  float Speed = 0;  // degrees a second

  void OnFrame() override { object->SetLocalRotation(object->LocalRotation() + Speed * Time::RealDelta()); }
};

}  // namespace game
