#pragma once

#include "core/prelude.h"

namespace engine {
class Rigidbody;
}  // namespace engine

namespace game {

/// Holds its object's body still for as long as it lives. The body then goes on as it was going.
class FreezeBehaviour : public Component {
 public:
  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  Routine FlashOutline();

  Ref<Rigidbody> body;
  Vec2 velocity;
  float angularVelocity = 0;
  Ref<GameObject> outline;
};

}  // namespace game
