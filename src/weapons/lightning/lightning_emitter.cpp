/*
 * Emit walks a point from the origin, bending its step at random and toward nearby bodies, until
 * it touches a registered body or runs out of iterations. The walk is recorded in a fixed array of
 * points, which is then copied to the line of a pooled object. That array is static and rewritten
 * by each call, so Vertices shows the latest path alone. The callback runs before the path is
 * completed and shown.
 */
#include "weapons/lightning/lightning_emitter.h"

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "core/pools/object_pool.h"
#include "engine/physics/queries.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"

namespace game {
namespace {

constexpr float kShortestDirection = 0.00001f;
/// Of a body that does not conduct, that the path still bends toward it at a step.
constexpr float kNonConductorChance = 0.1f;

}  // namespace

COMPONENT(SimpleLightningEmitterBehaviour) { type.Authored(FIELDS(PoolableLightningPrefab)); }

void SimpleLightningEmitterBehaviour::Emit(Vec2 origin, Vec2 direction, float maxSearchRange, float width,
                                           const HitCallback& onHit, Color color, LayerMask layers,
                                           float attractionInfluence, int maxIterations, float maxStep,
                                           float randomness) {
  vertices[0] = origin;
  // With no usable direction the path starts from rest, and randomness and attraction alone set it
  // moving.
  Vec2 step = Length(direction) < kShortestDirection ? Vec2() : Normalised(direction) * maxStep;
  Vec2 p = origin;
  int last = 0;
  // Holds iterations per point, whatever the name says. 128 iterations give 2, so two steps share
  // a point and the later one stays; 32 give 0.5, so each step advances two points.
  const float pointsPerIteration = static_cast<float>(maxIterations) / kPointCount;
  const float rangeSquared = maxSearchRange * maxSearchRange;

  for (int i = 0; i < maxIterations; ++i) {
    Ref<PhysicalBehaviour> reached;
    // Tested before the step, so a path that starts inside a body ends there at once. Colliders
    // without a registered body do not stop it.
    for (const Ref<Collider>& collider : physics::OverlapPoint(p, layers))
      if ((reached = PhysicalBehaviour::Of(collider->object))) break;
    if (reached) {
      if (onHit) onHit(reached, p);
      break;
    }

    step = LerpUnclamped(step, Random::InsideUnitCircle(), Clamp01(randomness));
    if (Global::main) {
      for (const Ref<PhysicalBehaviour>& body :
           Global::main->GetPhysicsObjectsNearPosition(p, maxSearchRange)) {
        if (!body || !layers.Has(body->object->GetLayer())) continue;
        const Vec2 d = body->GetClosestPointTo(p) - p;
        const float distanceSquared = LengthSquared(d);
        // A distance of zero has no direction and would divide by zero below.
        if (distanceSquared <= 0 || distanceSquared > rangeSquared) continue;
        if (!body->Properties->Conducting && Random::Value() <= kNonConductorChance) continue;
        // The pull falls with the square of the distance: an influence of 1 adds 1 at a distance
        // of 1, and 0.25 at 2.
        step += d / std::sqrt(distanceSquared) / distanceSquared * attractionInfluence;
      }
    }
    // Close bodies can pull very hard; the clamp keeps the step within maxStep.
    step = ClampLength(step, maxStep);

    p += step;
    const int k = Min(static_cast<int>(static_cast<float>(i) / pointsPerIteration), kPointCount - 1);
    vertices[k] = p;
    // Fills the points that a step skipped. From last = 0 to k = 2, point 0 keeps its place and
    // point 1 gets p. The test above 1 also keeps the divisor from being zero.
    if (k - last > 1) {
      const Vec2 from = vertices[last];
      for (int j = 0; j < k - last; ++j)
        vertices[last + j] = Lerp(from, p, static_cast<float>(j) / static_cast<float>(k - last - 1));
    }
    last = k;
  }
  // Folds the unused points onto the path's end, which also overwrites what an earlier, longer
  // path left there.
  for (int i = last; i < kPointCount; ++i) vertices[i] = p;

  // Without a prefab or a pool the path stays unseen, but the callback has already run.
  if (!PoolableLightningPrefab || !PoolGenerator::Instance) return;
  const Ref<GameObject> shown = PoolGenerator::Instance->RequestPrefab(PoolableLightningPrefab, origin);
  const Ref<LineRenderer> line = shown ? shown->GetComponent<LineRenderer>() : nullptr;
  if (!line) return;
  line->positions.assign(vertices.begin(), vertices.end());
  line->width = width;
  line->SetColor(color);
}

}  // namespace game
