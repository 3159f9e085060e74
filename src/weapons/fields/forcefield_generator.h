#pragma once

#include <array>

#include "core/prelude.h"

namespace engine {
class Collider;
class Renderer;
class Rigidbody;
}  // namespace engine

namespace game {

class ActivationPropagation;

/// A shield around itself that throws back what comes into it, and ripples where it was struck.
class ForcefieldGeneratorBehaviour : public Component {
 public:
  static constexpr int kRippleCount = 32;

  bool Activated = false;
  /// Its first child.
  Ref<GameObject> shield;
  Ref<engine::Rigidbody> rigidbody;
  /// Each is a point in the shield's own space, the ripple's age in seconds, and 0.
  std::array<Vec4, kRippleCount> hits;

  ForcefieldGeneratorBehaviour();

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  void Use(const ActivationPropagation& signal);
  void OnTriggerEnter2D(Ref<Collider> other);
  /// A stronger hit starts younger, and so shows more.
  void RecordRipple(Vec2 point, float intensity);

 private:
  void ApplyState();

  Ref<Collider> shieldCollider;
  /// Its values carry the ripples.
  Ref<engine::Renderer> mat;
};

}  // namespace game
