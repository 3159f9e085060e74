#pragma once

#include "core/fixed_interval_distributor.h"
#include "core/prelude.h"

namespace game {

/// The clock of activations that last, such as a held button: those are a stream of signals, one for
/// each of its cycles. It also retires the signals that nobody uses any more.
class ContinuousActivationBehaviour : public Component {
 public:
  static inline Ref<ContinuousActivationBehaviour> Instance;
  /// The length of a cycle, in seconds of game time.
  static constexpr float DeltaTime = 0.025f;

  /// Raised once per cycle, with its length.
  Event<float> OnContinuousUpdate;

  void OnCreate() override { Instance = this; }
  void OnAfterFrame() override;

  /// True only while the cycles are being run.
  bool CanProcessContinuousSignals() const { return processing; }
  static bool AssertState() { return Instance && Instance->processing; }

 private:
  void RunCycle();

  FixedIntervalDistributor activationSignalProcessor{.IntervalSeconds = DeltaTime, .MaxCycles = 4};
  float cleanupTimer = 0;
  uint32_t oscillation = 0;
  bool processing = false;
};

}  // namespace game
