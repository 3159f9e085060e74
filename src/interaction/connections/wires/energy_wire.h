#pragma once

#include "interaction/connections/wires/distance_wire.h"

namespace game {

class AntennaBehaviour;
class AntennaReceiverBehaviour;
class LaserBehaviour;

/// Carries charge between its bodies, and an antenna's signal to a receiver. It flickers while charged.
class EnergyWireBehaviour : public DistanceJointWireBehaviour {
 public:
  void OnDestroy() override;

 protected:
  void Created() override;
  void Tick() override;
  virtual void SetWireColours();

 private:
  void LinkAntenna();
  void LinkHoverbox();
  void PassAntennaSignal();
  void UnlinkAntenna();

  Ref<AntennaBehaviour> antenna;
  Ref<AntennaReceiverBehaviour> receiver;
  Ref<PhysicalBehaviour> receiverBody;
  /// The one that it links to a hover box.
  Ref<LaserBehaviour> laser;
};

/// An energy wire that can break, and does not flicker.
class CopperWireBehaviour final : public EnergyWireBehaviour {
 private:
  void Created() override;
  void JointBroken() override { PlayBreakSound("Audio/copper wire break"); }
  void SetWireColours() override {}
};

}  // namespace game
