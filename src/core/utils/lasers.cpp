/*
 * Follows a beam stretch by stretch. GetLaserEndPoint calls MaterialAwareRaycast for each stretch,
 * records where it ended, and at a mirror starts again from that point with the reflected
 * direction and the range that is left.
 */
#include "core/utils/lasers.h"

#include "core/physical/physical_behaviour.h"

namespace game::Utils {
namespace {

/// Puts the next ray inside a transparent body, which it then skips.
constexpr float kStepInside = 0.01f;
constexpr int kMaxPathLength = 64;

}  // namespace

LaserHit MaterialAwareRaycast(Vec2 origin, Vec2 direction, float maxDistance, LayerMask layers,
                              int maxSteps) {
  int depth = 0;
  float travelled = 0;
  for (; depth < maxSteps && maxDistance > 0; ++depth) {
    const std::optional<RayHit> hit = physics::Raycast(origin, direction, maxDistance, layers);
    if (!hit)
      return {.point = origin + direction * maxDistance,
              .rayDepth = depth,
              .totalDistance = travelled + maxDistance};

    travelled += hit->distance;
    const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(hit->object);
    // A collider without a PhysicalBehaviour stops the ray just as an absorbing body does.
    if (!body || body->AbsorbsLasers) return {hit, body, hit->point, depth, travelled};

    origin = hit->point + direction * kStepInside;
    // With a range of 10, a transparent body hit at 4 leaves 6; a stop 1 further on gives a total
    // of 5. The small step inside is not counted.
    maxDistance -= hit->distance;
  }
  return {.point = origin, .rayDepth = depth};
}

void GetLaserEndPoint(Vec2 origin, Vec2 direction, std::vector<LaserHit>& path, LayerMask layers,
                      float maximumDistance, int maxIterations) {
  // Entries already in the path count towards the limit.
  while (std::ssize(path) < maxIterations) {
    const LaserHit end = MaterialAwareRaycast(origin, direction, maximumDistance, layers);
    const Vec2 point = end.hit ? end.point : origin + Normalised(direction) * maximumDistance;
    path.push_back({end.hit, end.physicalBehaviour, point, static_cast<int>(path.size())});
    // A miss has no body and ends here too, so the hit dereferenced below is present.
    if (!end.physicalBehaviour || !end.physicalBehaviour->ReflectsLasers) return;

    origin = point;
    direction = Reflect(direction, end.hit->normal);
    maximumDistance -= end.totalDistance;
    maxIterations = kMaxPathLength;
  }
}

}  // namespace game::Utils
