#pragma once

#include "core/prelude.h"

namespace game {

/// Turns frame times into whole steps of a fixed rate, without drift.
struct FixedIntervalDistributor {
  float IntervalSeconds = 1.f / 60;
  int MaxCycles = 256;  // per call; the time beyond is paid out later
  float timeStepAccumulator = 0;

  float RateHz() const { return 1 / IntervalSeconds; }
  void SetRateHz(float rate) { IntervalSeconds = 1 / rate; }
  void ResetAccumulator(float seconds = 0) { timeStepAccumulator = seconds; }

  /// The steps that are due after `seconds` more. Rounding can make it -1.
  int CalculateCycleCount(float seconds) {
    timeStepAccumulator += seconds;
    const int count = Min(MaxCycles, FloorToInt(timeStepAccumulator / IntervalSeconds));
    if (count > 0) timeStepAccumulator -= IntervalSeconds * count;
    return count;
  }
};

}  // namespace game
