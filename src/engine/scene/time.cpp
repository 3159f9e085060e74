/*
 * Advances the game and real clocks each frame and deals out fixed physics steps from the game
 * time.
 */
#include "engine/scene/time.h"

namespace engine {

Time::State Time::state;

void Time::BeginFrame(float realSeconds) {
  state.realDelta = Clamp(realSeconds, 0, kMaxFrame);
  state.delta = state.realDelta * state.scale;
  state.realNow += state.realDelta;
  state.now += state.delta;
  ++state.frames;
}

bool Time::NextStep() {
  // From step time 0, a game time of 0.05 yields steps at 0.02 and 0.04, then false.
  state.inStep = state.stepTime + kStep <= state.now;
  if (state.inStep) {
    state.stepTime += kStep;
    ++state.steps;
  }
  return state.inStep;
}

}  // namespace engine
