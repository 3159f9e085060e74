#pragma once

#include <array>

#include "core/prelude.h"
#include "engine/physics/collision.h"

namespace game {

class PhysicalBehaviour;
struct Shot;

/// A balloon that pops at the first harm: a bullet, a blade, a fragment, a hard squeeze, fire or charge.
/// Its lift is the body's own negative gravity scale.
class BalloonBehaviour : public Component {
 public:
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  /// Shown when it pops, and left in the world.
  Ref<GameObject> PoppedEffect;
  /// The average impulse of a lasting contact that pops it.
  float CollisionPressureThreshold = 5;

  void OnFrame() override;
  void OnCollisionStay2D(const Collision& collision);
  void Shot();
  void ExitShot();
  void Pop();

 private:
  Routine PopSoon();

  static inline std::array<ContactPoint, 4> contactBuffer;
};

}  // namespace game
