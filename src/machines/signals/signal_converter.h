#pragma once

#include "core/prelude.h"

namespace game {

class ActivationPropagation;

/// Swaps two channels: a signal on one leaves by its object's wires on the other, as a fresh signal that
/// starts here. The player's own activation is not converted.
class SignalConverterBehaviour : public Component {
 public:
  uint16_t ChannelA = 0;
  uint16_t ChannelB = 1;

  void Use(const ActivationPropagation& signal);
  void UseContinuous(const ActivationPropagation& signal);

  /// Whether the signal is converted, and to which channel; an unconverted one keeps its own.
  bool ConvertChannel(const ActivationPropagation& incoming, uint16_t& outgoing) const;
};

}  // namespace game
