#pragma once

#include "bodies/limb/limb_behaviour.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

namespace game {

/// Lets a collider pass through the limbs of one kind: for good, from the first time it touches each.
class NoCollideWithBodyPart : public Component {
 public:
  Ref<engine::Collider> Collider;
  LimbBehaviour::BodyPart BodyPart = LimbBehaviour::BodyPart::Head;

  void OnCollisionEnter2D(const Collision& collision);
};

}  // namespace game
