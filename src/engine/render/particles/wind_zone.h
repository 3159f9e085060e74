#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

/// A wind that pushes the particles of every system with a `wind` share, all over the scene. It blows
/// along its object's x axis; `heading` turns it about the vertical axis, out of the picture's plane, so
/// that only the part along that axis shows: at 90 degrees it blows into the screen and moves nothing.
class WindZone : public Component {
 public:
  /// Units per second squared on a particle of `wind` 1.
  float strength = 1;
  /// Degrees about the vertical axis.
  float heading = 0;

  /// The sum of all enabled zones.
  static Vec2 Acceleration();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
