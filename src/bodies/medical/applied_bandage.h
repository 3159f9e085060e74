#pragma once

#include "interaction/connections/wires/spring_cable.h"

namespace game {

class LimbBehaviour;

/// A bandage wound round a limb. It stems the bleeding within a second, heals the limb slowly and soaks up
/// the blood, taking on its colour. An android limb it only wraps.
class AppliedBandageBehaviour : public SpringCableBehaviour {
 public:
  /// Nothing reads it.
  static constexpr float SoakRate = 1;

  /// 0..1; it only grows.
  float SoakAmount = 0;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;

 private:
  void ApplySoakColour();

  float healingRatio = 0.001f;  // of the missing health, per physics step
  Ref<LimbBehaviour> limb;
  Color bloodColour = colors::kWhite;
};

/// Obsolete: the mark of a bandage in old saves.
class BandageBehaviour : public Component {};

}  // namespace game
