#pragma once

#include "weapons/melee/soft_blade.h"

namespace game {

/// Something spiked: it stabs the soft bodies that it strikes fast, and stays in them.
class SharpOnAllSidesBehaviour : public SoftBlade {
 public:
  SharpOnAllSidesBehaviour() : SoftBlade("SharpOnSidesBehaviour", 16) {}

  Ref<Collider> SharpCollider;
  /// The force and torque with which it holds once it has slowed down.
  float ConnectionStrength = 300;
  /// Of `Tip`, in units per second.
  float MinSpeed = 10;
  float MinSoftness = 0.5f;
  /// In its own space.
  Vec2 Tip{0, 1};

  void OnPhysicsStep() override;
  void OnDisable() override { ReleaseAll(); }

 private:
  Ref<Collider> Edge() const override { return SharpCollider; }
  bool Bite(game::PhysicalBehaviour& body, Ref<Collider> collider) override;
  void OnEnter(game::PhysicalBehaviour& victim, Vec2 point) override;
};

}  // namespace game
