#pragma once

// Rays of light: they pass through bodies that do not absorb lasers, and mirror off those that reflect them.

#include <optional>
#include <vector>

#include "core/prelude.h"
#include "engine/physics/queries.h"

namespace game {

class PhysicalBehaviour;

namespace Utils {

/// The end of one straight stretch of a beam.
struct LaserHit {
  /// None when the beam ended in the open.
  std::optional<RayHit> hit;
  /// What stopped it, unless that was a plain collider.
  Ref<PhysicalBehaviour> physicalBehaviour;
  Vec2 point;
  /// The transparent bodies it passed; in a path, its own index there.
  int rayDepth = 0;
  /// From the origin; 0 in a path.
  float totalDistance = 0;
};

/// Casts a ray through transparent bodies, giving up after `maxSteps` of them. `direction` is used as it is
/// for the far end of a miss and for the small step into each body, so it should be a unit vector.
LaserHit MaterialAwareRaycast(Vec2 origin, Vec2 direction, float maxDistance, LayerMask layers,
                              int maxSteps = 8);

/// Appends the path of a beam: an entry for each mirror, and one for where it ends. From the first mirror on
/// the path may grow to 64 entries, whatever `maxIterations` says.
void GetLaserEndPoint(Vec2 origin, Vec2 direction, std::vector<LaserHit>& path, LayerMask layers,
                      float maximumDistance, int maxIterations = 64);

}  // namespace Utils

class LaserBehaviour;

/// What a laser tells the thing that its beam ends on.
struct LaserArgs {
  Ref<LaserBehaviour> Laser;
  Utils::LaserHit Hit;
};

}  // namespace game
