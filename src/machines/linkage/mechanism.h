#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"

namespace engine {
class Rigidbody;
}  // namespace engine

namespace game::Harrowick::Linkage {

/// One axis of one rigid body, tied to a mechanism's coordinate.
struct Link {
  /// Flags: a link may name several.
  enum class Axis : uint8_t {
    /// The body's own axes as they lay when it was attached.
    Local_X = 1,
    Local_Y = 2,
    Rotation = 4,
    World_X = 8,
    World_Y = 16,
  };

  Ref<Rigidbody> rigidBody;
  Axis axis = Axis::World_X;
  /// World units, or degrees for a rotation, per unit of the mechanism's coordinate. Negative couples the
  /// axis the other way; 0 is refused.
  float leverage = 1;
};

constexpr Link::Axis operator|(Link::Axis a, Link::Axis b) {
  return static_cast<Link::Axis>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool Has(Link::Axis set, Link::Axis axis) {
  return (static_cast<uint8_t>(set) & static_cast<uint8_t>(axis)) != 0;
}

/// One degree of freedom shared by its links: a gear train, a rack, a lever.
struct Mechanism {
  std::string name;
  float drag = 0;  // speed damping per second
  /// The share of the gathered outside force that reaches the mechanism.
  float externalForceModifier = 1;
  /// Both 0: no limits.
  float minimumLimit = 0;
  /// The share of an overshoot that a step takes back.
  float minimumLimitStiffness = 0.5f;
  float maximumLimit = 0;
  float maximumLimitStiffness = 0.5f;
  /// Acts for one step, then is cleared.
  float nudge = 0;
  float tension = 0;  // added every step
  float drive = 0;    // the speed that the clutch pulls towards
  float clutch = 0;   // 0..1
  std::vector<Link> links;

  // Worked out each step.
  int contributors = 0;
  /// Of the axes that fed it: masses, and inertias for rotations. Nothing in the step reads it.
  float mass = 0;
  float force = 0;
  float speed = 0;
  float displacement = 0;

  void PreUpdate();
  void ScaleForceApplyNudgeAndTension();
  void AverageSpeedDisplacementApplyDragLimitsAndDrive();
};

/// A pair of fractions, for those who build on the solver; it uses none itself.
struct Limit {
  float min = 0;
  float max = 1;

  Limit() = default;
  Limit(float min, float max) : min(Clamp01(min)), max(Clamp01(max)) {}
};

}  // namespace game::Harrowick::Linkage
