#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class Collider;
class LineRenderer;
class Rigidbody;
}  // namespace engine

namespace game {

/// A fan of writhing tendrils that swing with the staff, reach into bodies in range, tug them and cut limbs.
class WormStaffBehaviour : public Component {
 public:
  struct Worm {
    Vec2 velocity;
    /// Both in the staff's space.
    Vec2 endPosition;
    Vec2 originalEndpos;
    Ref<engine::LineRenderer> lineRenderer;
    std::vector<Vec2> vertices;
    float seed = 0;
  };

  int VertexCount = 4;
  float Range = 1;
  float Damage = 1;
  float CutChance = 0.1f;
  Vec2 Center;
  LayerMask Layer;
  Ref<engine::Rigidbody> Rigidbody;
  /// One for each worm.
  std::vector<Ref<engine::LineRenderer>> LineRenderers;

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  bool ActOnTarget(int count, Worm& worm);
  /// Pulls the worm toward the target's bounds and tugs the target at random.
  void moveToTargetAndTarget(Worm& worm, const Collider& target, Vec2 end, engine::Rigidbody& body);

  std::vector<Worm> worms;
  std::vector<Ref<Collider>> collisionBuffer;
};

}  // namespace game
