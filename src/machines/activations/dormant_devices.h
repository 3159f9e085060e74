#pragma once

// No tool or item makes these. They are here so that objects which were saved with them load.

#include "machines/activations/node_behaviour.h"
#include "machines/signals/signal_wire.h"

namespace game {

/// Makes the node of its far body a target of its own body's node.
class NewUseWireBehaviour final : public SignalWireBehaviour {
 public:
  Activations::Channel Channels = Activations::Channel::All;

  NewUseWireBehaviour() { Color = {11, 1, 11}; }
  void OnDestroy() override;

 private:
  void Created() override;
  void Tick() override;
  void GlowFor(Activations::Channel active);

  Ref<Activations::NodeBehaviour> from;
  Activations::ActivationTarget target;
};

class OscillatorBehaviour final : public Component {
 public:
  Vec2 Pivot;
  float Dampening = 0.95f;
};

class DuplicatorBehaviour final : public Component {};

}  // namespace game
