#pragma once

#include <array>

#include "core/prelude.h"

namespace game {

class ActivationPropagation;

/// Counts the signals that reach its object, by channel: the pulses and ticks that a source gives its own
/// wires, and the uses that arrive from elsewhere.
class SignalTally : public Component {
 public:
  void Isolated(const ActivationPropagation& signal);
  void IsolatedContinuous(const ActivationPropagation& signal);
  void Use(const ActivationPropagation& signal);
  void UseContinuous(const ActivationPropagation& signal);

  int Pulses(int channel = 0) const { return pulses.at(channel); }
  int Ticks(int channel = 0) const { return ticks.at(channel); }
  int Uses(int channel = 0) const { return uses.at(channel); }
  int ContinuousUses(int channel = 0) const { return continuousUses.at(channel); }
  void Clear() { pulses = ticks = uses = continuousUses = {}; }

 private:
  std::array<int, 3> pulses{}, ticks{}, uses{}, continuousUses{};
};

}  // namespace game
