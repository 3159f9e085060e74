#pragma once

#include "core/prelude.h"

namespace game {

class PhysicalBehaviour;

/// Damps the spin of its body and turns it back upright while on, harder for a heavier body and with charge.
class GyrostabiliserBehaviour : public Component {
 public:
  float Intensity = 1;
  bool Activated = false;
  /// Shown while on.
  Ref<GameObject> Light;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnDisable() override;
  void Use();

 private:
  Ref<PhysicalBehaviour> physicalBehaviour;
};

/// Locks the rotation of its body while on, and nothing else: it clears any other freeze.
class IndustrialGyrostabiliserBehaviour : public Component {
 public:
  bool Activated = false;
  Ref<GameObject> Light;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDisable() override;
  void Use();
  void SetActivated(bool on);

 private:
  Ref<PhysicalBehaviour> physicalBehaviour;
};

}  // namespace game
