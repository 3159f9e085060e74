/*
 * Passes the game's settings, steps and pose requests to the one solver world. Nothing is stored
 * here, so the getters read back what the world holds after any limiting, such as 1000 for a
 * requested 5000 iterations.
 */
#include "engine/physics/physics.h"

#include "engine/physics/solver/world.h"

namespace engine::physics {

using namespace solver;

Vec2 Gravity() { return FromBox(World::Get().box.GetGravity()); }

void SetGravity(Vec2 gravity) {
  // An unchanged gravity returns here, so that setting it repeatedly does not keep bodies from
  // sleeping.
  if (!IsFinite(gravity) || gravity == Gravity()) return;
  World& world = World::Get();
  world.box.SetGravity(ToBox(Bounded(gravity, kMaxFactor)));
  // Box2D applies no gravity to sleeping bodies; one at rest would otherwise stay put.
  for (Body* body : world.bodies) body->box->SetAwake(true);
}

int Iterations() { return World::Get().iterations; }
void SetIterations(int count) { World::Get().iterations = Clamp(count, 1, 1000); }

LayerMask CollisionMask(Layer layer) {
  return World::Get().collisionMasks[static_cast<size_t>(layer) % kLayerCount];
}
void SetLayersCollide(Layer a, Layer b, bool collide) { World::Get().SetLayersCollide(a, b, collide); }

void IgnoreCollision(Ref<Collider> a, Ref<Collider> b, bool ignore) {
  if (a && b) Shape::Of(*a).Ignore(Shape::Of(*b), ignore);
}

bool IsCollisionIgnored(Ref<Collider> a, Ref<Collider> b) {
  return a && b && Shape::Of(*a).Ignores(Shape::Of(*b));
}

void Step() { World::Get().Step(); }
double SolverSeconds() { return World::Get().solverSeconds; }

void ShowInterpolatedPoses(float fraction) { World::Get().Show(fraction); }
void ShowTruePoses() { World::Get().Show(1); }

}  // namespace engine::physics
