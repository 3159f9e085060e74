/*
 * Cuts the circulation of bodies under the shard's position at a physics step, if the shard is
 * fast enough and a random roll succeeds.
 */
#include "core/breakage/glass_shard.h"

#include "bodies/circulation/circulation_behaviour.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/physics.h"
#include "engine/reflect/describe.h"

namespace game {
namespace {

constexpr int kMostCutsPerStep = 4;

}  // namespace

COMPONENT(GlassShardBehaviour) { type.Saved(FIELDS(Rigidbody, SpeedThreshold, RandomThreshold)); }

void GlassShardBehaviour::OnPhysicsStep() {
  const Vec2 velocity = Rigidbody->Velocity();
  // With the defaults, a shard faster than 5 still does nothing in about half of its steps.
  if (Random::Value() <= RandomThreshold || Length(velocity) <= SpeedThreshold) return;
  const Vec2 position = object->Position();
  // The limit counts the colliders found, so those skipped below use it up too.
  for (Ref<Collider> collider : physics::OverlapPoint(position, QueryFilter().AtMost(kMostCutsPerStep))) {
    if (!PhysicalBehaviour::Of(collider->object)) continue;
    if (const auto circulation = collider->object->GetComponent<CirculationBehaviour>())
      circulation->Cut(position, Normalised(velocity));
  }
}

}  // namespace game
