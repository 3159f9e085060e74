#pragma once

#include <memory>
#include <vector>

#include "machines/signals/signal_wire.h"

namespace game {

class ActivationPropagation;

/// Carries the signals of one channel one way: from the body it sits on to the body at its far end, after the
/// first one's delay. A signal never reaches an item twice, so loops of wires are harmless.
class UseWireBehaviour final : public SignalWireBehaviour {
 public:
  uint16_t Channel = 0;

  /// At most once a second.
  static void ShowTooManyPropagationsWarning();
  static bool GetIsNotPaused() { return Time::Scale() > kSmallestFloat; }

  void Use(const ActivationPropagation& signal) { Relay(signal, Delivery::Single); }
  void UseContinuous(const ActivationPropagation& signal) { Relay(signal, Delivery::Continuous); }
  void IsolatedActivation(const ActivationPropagation& signal) { Use(WithPath(signal)); }
  void IsolatedContinuousActivation(const ActivationPropagation& signal) { UseContinuous(WithPath(signal)); }

  /// Whether the signal is on this wire's channel. The player's own is on every one, and is changed to it.
  bool ValidateSignal(const ActivationPropagation& signal) const;

 private:
  enum class Delivery { Single, Continuous };
  /// The sweep spares a signal that is held like this.
  using Branch = std::shared_ptr<ActivationPropagation>;

  void Created() override;

  const ActivationPropagation& WithPath(const ActivationPropagation& signal) const;
  void Relay(const ActivationPropagation& signal, Delivery delivery);
  Routine Deliver(Branch branch, Delivery delivery);
  /// The far object, unless it is gone or the branch has been to its item.
  Ref<GameObject> DestinationOf(const ActivationPropagation& branch) const;
  void SendQueued();

  /// Continuous signals that wait for the clock's next cycle.
  std::vector<Branch> toSendOut;
};

}  // namespace game
