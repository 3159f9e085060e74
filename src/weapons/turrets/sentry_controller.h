#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/physics/queries.h"

namespace game {

class LimbBehaviour;
class PersonBehaviour;

/// Finds a living limb in sight of a turret and tells its hinge how fast to turn toward it. The ceiling
/// and laser turrets each own one.
class AutomaticSentryController {
 public:
  float SightRange = 20;
  /// While the barrel points at the target.
  Event<> OnShoot;
  /// When the target belongs to another person than the one before.
  Event<> OnSight;
  /// What is scanned, and what may block the sight.
  engine::LayerMask LayerMask;
  /// It fires when the cosine of its aim's error exceeds 1 − this.
  float AimFuzziness = 0.0005f;

  static constexpr float interval = 0.5f;  // seconds between scans without a target

  /// Degrees a second, toward the target; 0 without one. `turret` is the turning part, whose tree it
  /// never aims at.
  float GetTargetMotorSpeed(Ref<GameObject> turret, Vec2 barrelPosition, Vec2 barrelDirection);
  bool HasTarget() const { return static_cast<bool>(currentTarget); }
  Ref<LimbBehaviour> CurrentTarget() const { return currentTarget; }

 private:
  void Scan(Ref<GameObject> turret, Vec2 barrelPosition);
  bool IsInSight(const LimbBehaviour& limb, Ref<GameObject> turret, Vec2 barrelPosition) const;
  float AimAt(Ref<GameObject> turret, Vec2 barrelDirection);

  /// The preferred one last.
  std::vector<Ref<LimbBehaviour>> targetStack;
  Overlaps buffer;
  Ref<LimbBehaviour> currentTarget;
  float t = 0;  // seconds since the last scan
  Ref<PersonBehaviour> previousPersonID;
};

}  // namespace game
