#pragma once

#include "core/prelude.h"

namespace engine {
class Rigidbody;
}  // namespace engine

namespace game {

/// Carries another body along with its own, which feels nothing of it.
class CustomFixedConstrainedBehaviour : public Component {
 public:
  Ref<Rigidbody> Other;
  /// Along its own body's axes, without scale.
  Vec2 LocalPosition;
  float RelativeAngle = 0;  // degrees
  /// Takes the two above from where the bodies are on the first frame.
  bool AutoAnchor = true;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;

 private:
  Ref<Rigidbody> rb;
};

}  // namespace game
