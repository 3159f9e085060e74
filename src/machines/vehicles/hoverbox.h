#pragma once

#include "core/prelude.h"

namespace engine {
class Rigidbody;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// A box that cancels its own weight and damps its motion while switched on, so that it hangs where it is
/// left and carries what is tied to it gently.
class HoverboxBehaviour : public Component {
 public:
  bool Activated = false;
  /// Shown exactly while it is on. May be absent.
  Ref<GameObject> Effects;
  Ref<engine::Rigidbody> Rigidbody;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnDisable() override;
  /// Any channel switches it.
  void Use(const ActivationPropagation& signal);
  void UpdateActivation();
};

}  // namespace game
