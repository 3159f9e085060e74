#pragma once

#include "core/prelude.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

/// The base of animations that show a progress from 0 to 1 over a time.
class TrivialAnimationBehaviour : public Component {
 public:
  float Duration = 1;  // seconds of game time
  bool Loop = false;
  bool PlayOnStart = false;

  bool IsPlaying() const { return playing; }
  /// Starts from the beginning.
  void Play();
  /// The animation then jumps to its end.
  void Stop() { playing = false; }
  void ForceSetProgress(float progress) { AnimationTick(progress); }

  void OnFirstFrame() override;

 protected:
  virtual engine::Routine Routine();
  virtual void AnimationTick(float progress) = 0;

  bool playing = false;
};

class RotationAnimationBehaviour : public TrivialAnimationBehaviour {
 public:
  /// The local rotation is `Offset` plus `Multiplier` times this.
  Curve DegreeOverTime;
  float Offset = 0;
  float Multiplier = 1;

 protected:
  void AnimationTick(float progress) override;
};

/// Moves its object from where it was created, along an axis of its parent.
class TranslationAnimationBehaviour : public TrivialAnimationBehaviour {
 public:
  Curve DistanceOverTime;
  int Axis = 0;  // 0 is x, 1 is y
  float Multiplier = 1;

  void OnCreate() override { startPos = object->LocalPosition(); }

 protected:
  void AnimationTick(float progress) override;

 private:
  Vec2 startPos;
};

/// Colours the sprite of its object.
class ColorAnimationBehaviour : public TrivialAnimationBehaviour {
 public:
  Gradient ColourOverTime;

  void OnCreate() override;

 protected:
  void AnimationTick(float progress) override;

 private:
  Ref<SpriteRenderer> spriteRenderer;
};

/// Runs an animation forwards while the body on its object is being used, and backwards otherwise.
class TrivialAnimationActivationBehaviour : public Component {
 public:
  Ref<TrivialAnimationBehaviour> AnimationBehaviour;
  /// Raised as it sets off forwards, when use begins, or backwards, when use ends: for the sound of the
  /// motion.
  Event<> OnForward;
  Event<> OnBackward;

  void OnCreate() override;
  void OnFrame() override;

 private:
  Ref<PhysicalBehaviour> phys;
  float progress = 0;
  float goal = 0;  // the end it is heading for
};

}  // namespace game
