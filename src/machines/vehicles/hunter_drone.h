#pragma once

#include <optional>
#include <vector>

#include "bodies/alive_behaviour.h"
#include "engine/physics/queries.h"

namespace engine {
class AudioSource;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;
class PropellerBehaviour;
struct Shot;

/// An older drone that flies itself. Switched on, it hovers over whatever lies beneath it by pushing its
/// propellers up, leans them against its drift, and turns towards the first living thing that it sees level
/// with it on either side. It lives itself: shots wear it down, and once dead it stays charged.
class DroneBehaviour : public AliveBehaviour {
 public:
  /// Each on a body of its own, hinged to the drone's on the first frame.
  std::vector<Ref<PropellerBehaviour>> propellers;
  Ref<Rigidbody> rigidbody;
  /// Above what lies beneath it, in world units.
  float hoverHeight = 1.8f;
  /// Nothing reads it.
  float strength = 1;
  Ref<AudioSource> audioSource;
  /// Lit while it is on and alive.
  Ref<SpriteRenderer> Eye;
  bool activated = false;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnFrame() override;

  void Use(const ActivationPropagation& signal);
  void Shot(const game::Shot& shot);
  bool IsAlive() const override { return health > 0; }

  /// Turns every propeller towards that angle, in degrees.
  void Steer(float angle);
  /// Pushes every propeller along its own up axis.
  void SpinPropellers(float intensity);
  /// Turns towards a living thing level with it to the left or else to the right, if it sees one.
  bool SearchAndDestroy();
  /// Whether the ray found a living thing, other than itself, that is alive.
  bool IsValidTarget(const std::optional<RayHit>& hit) const;

 private:
  Ref<PhysicalBehaviour> physicalBehaviour;
  float health = 25;
};

}  // namespace game
