#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/scene/layer.h"

namespace engine {
class Collider;
}

namespace game {

class PhysicalBehaviour;

/// A pool of lava: a trigger that sets the bodies in it alight, heats them, brakes and lifts them, and
/// splashes when one falls in or comes out. Unlike water it has no states and ignores the air.
class LavaBehaviour : public Component {
 public:
  /// Marks the bodies that are still in the lava during one step.
  struct RefBool {
    bool Marked = false;
  };

  /// Every pool, in the order they were made.
  static inline std::vector<Ref<LavaBehaviour>> lavas;
  static constexpr int bufferSize = 1024;
  /// Shared by all pools for their overlap queries; it keeps its room from step to step.
  static inline std::vector<Ref<Collider>> victimBuffer;

  /// Degrees Celsius that what lies in it is heated towards; also what thermal vision shows.
  float LavaTemperature = 975;
  Ref<Collider> Trigger;
  /// The layers of the colliders that it takes in.
  LayerMask ContactFilter{Layer::Objects, Layer::Debris, Layer::CollidingDebris};
  float TransferRate = 0.01f;
  /// Braking force per unit of speed, 0..1.
  float Dampening = 0.05f;
  /// Upward force as a share of weight.
  float Buoyancy = 0.05f;
  /// A splash with a particle system on its root, whose radius is set to the size of the body.
  Asset<Prefab> ImpactPrefab;
  float lastImpactSplashTime = 0;  // game seconds

  void OnCreate() override;
  void OnDestroy() override;
  void OnPhysicsStep() override;

  /// Of those whose object is active.
  static bool IsPointInLava(Vec2 point);
  /// The first pool that holds the point, or none.
  static Ref<LavaBehaviour> GetLavaAtPoint(Vec2 point);
  static bool TryGetLavaAtPoint(Vec2 point, Ref<LavaBehaviour>& lava);

  /// At the place of the trigger nearest to the point. No more than one in a quarter of a second, but for
  /// one chance in ten.
  void DoSplash(Vec2 point, float size);

 private:
  void Affect(PhysicalBehaviour& body);

  /// The bodies that were in it at the last step.
  OrderedMap<Ref<PhysicalBehaviour>, RefBool> previousVictims;
  std::vector<Ref<PhysicalBehaviour>> shouldRemove;
};

}  // namespace game
