#pragma once

#include "engine/math/scalar.h"

namespace engine {

/// The game's clock. All in seconds. "Real" times ignore the time scale.
class Time {
 public:
  static constexpr float kStep = 0.02f;     // length of a physics step
  static constexpr float kMaxFrame = 0.1f;  // a longer frame counts for this much

  /// Length of this frame; inside a physics step, of the step.
  static float Delta() { return state.inStep ? kStep : state.delta; }
  static float RealDelta() { return state.realDelta; }
  /// Time since the start; inside a physics step, that step's time.
  static float Now() { return static_cast<float>(PreciseNow()); }
  static float RealNow() { return static_cast<float>(state.realNow); }
  static double PreciseNow() { return state.inStep ? state.stepTime : state.now; }
  static double PreciseRealNow() { return state.realNow; }
  static float SinceSceneLoad() { return static_cast<float>(Max(PreciseNow() - state.sceneStart, 0)); }

  static int FrameCount() { return state.frames; }
  static int StepCount() { return state.steps; }
  static bool InStep() { return state.inStep; }
  /// How far this frame lies between the last step and the next, 0..1.
  static float StepFraction() { return Clamp01(static_cast<float>(state.now - state.stepTime) / kStep); }

  static float Scale() { return state.scale; }
  /// Takes effect from the next frame.
  static void SetScale(float scale) { state.scale = scale > 0 ? Min(scale, 100) : 0; }

 private:
  friend class Engine;
  friend class Scene;

  struct State {
    double now = 0;
    double realNow = 0;
    double stepTime = 0;
    double sceneStart = 0;
    float delta = 0;
    float realDelta = 0;
    float scale = 1;
    int frames = 0;
    int steps = 0;
    bool inStep = false;
  };

  static void BeginFrame(float realSeconds);
  /// Enters the next physics step if one is due; else leaves the steps and answers false.
  static bool NextStep();

  static State state;
};

}  // namespace engine
