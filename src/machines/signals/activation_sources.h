#pragma once

#include "core/prelude.h"

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// A switch that holds every channel active for as long as it is on.
class ActivationToggleBehaviour : public Component {
 public:
  /// Shown while it is on.
  Ref<GameObject> LightObject;
  bool Activated = false;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDisable() override;
  void Use(const ActivationPropagation& signal);

 private:
  void ShowLight();

  Ref<game::PhysicalBehaviour> phys;
};

/// Turns charge into signals: a pulse on every channel as its charge rises past a threshold, and a held
/// signal for as long as it stays above.
class ActivationTransformerBehaviour : public Component {
 public:
  static constexpr float kThreshold = 4.8f;

  Ref<game::PhysicalBehaviour> PhysicalBehaviour;

  void OnCreate() override;
  void OnFrame() override;

 private:
  bool shouldSend = false;
};

}  // namespace game
