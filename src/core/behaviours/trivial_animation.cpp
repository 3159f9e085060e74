/*
 * Feeds a progress to AnimationTick, which each kind of animation turns into a rotation, a
 * position or a colour. The progress comes from one of two drivers: the routine that Play starts,
 * which counts time itself, or a caller of ForceSetProgress. TrivialAnimationActivationBehaviour
 * is such a caller and writes on every frame, without regard to whether the routine is playing.
 */
#include "core/behaviours/trivial_animation.h"

#include "core/physical/physical_behaviour.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"

namespace game {

COMPONENT(TrivialAnimationBehaviour) {
  type.Authored(FIELDS(Duration, Loop, PlayOnStart));
  type.Runtime(GETTERS(IsPlaying));
  type.Operations(METHODS(Play, Stop, ForceSetProgress));
}

void TrivialAnimationBehaviour::OnFirstFrame() {
  if (PlayOnStart) Play();
}

void TrivialAnimationBehaviour::Play() {
  // Ends a run that is still going, so that two routines never tick the same animation.
  StopAllRoutines();
  StartRoutine(Routine());
}

Routine TrivialAnimationBehaviour::Routine() {
  playing = true;
  for (float elapsed = 0; playing;) {
    AnimationTick(InverseLerp(0, Duration, elapsed));
    co_await EndOfFrame();
    elapsed += Time::Delta();
    // With a Duration of 1 and frames of 0.4 s the ticks are 0, 0.4 and 0.8. At 1.2 a loop begins
    // again at 0, and a single run leaves for the last tick below.
    if (elapsed < Duration) continue;
    elapsed = 0;
    if (!Loop) playing = false;
  }
  // Frames seldom land exactly on Duration, so the end is shown here. A stopped run gets here too,
  // once its wait for the frame is over.
  AnimationTick(1);
}

COMPONENT(RotationAnimationBehaviour) { type.Authored(FIELDS(DegreeOverTime, Offset, Multiplier)); }

void RotationAnimationBehaviour::AnimationTick(float progress) {
  object->SetLocalRotation(Offset + Multiplier * DegreeOverTime.Evaluate(progress));
}

COMPONENT(TranslationAnimationBehaviour) { type.Authored(FIELDS(DistanceOverTime, Axis, Multiplier)); }

void TranslationAnimationBehaviour::AnimationTick(float progress) {
  if (Axis != 0 && Axis != 1) return;
  const Vec2 direction = Axis == 0 ? kRight : kUp;
  // Measured from startPos each time and not from the present position, so rounding does not build
  // up.
  object->SetLocalPosition(startPos + direction * (Multiplier * DistanceOverTime.Evaluate(progress)));
}

COMPONENT(ColorAnimationBehaviour) { type.Authored(FIELDS(ColourOverTime)); }

void ColorAnimationBehaviour::OnCreate() { spriteRenderer = object->GetComponent<SpriteRenderer>(); }

void ColorAnimationBehaviour::AnimationTick(float progress) {
  spriteRenderer->color = ColourOverTime.Evaluate(progress);
}

COMPONENT(TrivialAnimationActivationBehaviour) {
  type.Authored(FIELDS(AnimationBehaviour, OnForward, OnBackward));
}

void TrivialAnimationActivationBehaviour::OnCreate() { phys = object->GetComponent<PhysicalBehaviour>(); }

void TrivialAnimationActivationBehaviour::OnFrame() {
  const float duration = AnimationBehaviour->Duration;
  // Without a duration, one step covers the whole way.
  const float step = duration > 0 ? Time::Delta() / duration : 1;
  if (const float end = phys->IsBeingUsedContinuously() ? 1 : 0; end != goal) {
    goal = end;
    // Nothing is raised if progress already stands at the new goal, as when use ends before it has
    // moved. Turning at 0.3 raises the event and goes back from 0.3.
    if (progress != goal) (goal > 0 ? OnForward : OnBackward)();
  }
  progress = MoveTowards(progress, goal, step);
  AnimationBehaviour->ForceSetProgress(progress);
}

}  // namespace game
