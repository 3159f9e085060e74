#pragma once

namespace game {

/// Counts the continuous uses of one body on one channel. It is being used while `Value` is above 0.
struct DeltaInt {
  int Value = 0;
  int PreviousValue = 0;       // when the clock last began a frame's work
  int PreviousValueFixed = 0;  // after the clock's last check

  void Increment(int amount) { Value += amount; }
  void Decrement() { Value -= Value > 0; }
  void UpdatePreviousValue() { PreviousValue = Value; }

  /// Falls to 0 unless it has been counted up since the last check.
  void Check() {
    if (PreviousValueFixed == Value) Value = 0;
    PreviousValueFixed = Value;
  }
};

}  // namespace game
