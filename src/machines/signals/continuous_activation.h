#pragma once

#include "core/fixed_interval_distributor.h"
#include "core/prelude.h"

namespace game {

class PhysicalBehaviour;
struct DeltaInt;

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

  /// Told of every count of a body's continuous use, so that the clock walks the bodies' counters again.
  static void NoteCount() {
    if (Instance) Instance->countersIdle = false;
  }

  /// True only while the cycles are being run.
  bool CanProcessContinuousSignals() const { return processing; }
  static bool AssertState() { return Instance && Instance->processing; }

 private:
  void RunCycle();
  /// Runs `Step` on every counter of every body, unless all were 0 and none has been counted or has
  /// arrived since, when that would change nothing.
  template <void (DeltaInt::*Step)()>
  void ForEveryCounter();

  FixedIntervalDistributor activationSignalProcessor{.IntervalSeconds = DeltaTime, .MaxCycles = 4};
  float cleanupTimer = 0;
  uint32_t oscillation = 0;
  bool processing = false;
  bool countersIdle = false;
  Ref<PhysicalBehaviour> newestBody;
};

}  // namespace game
