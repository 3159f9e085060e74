#pragma once

#include "core/prelude.h"

namespace engine {
class Collider;
}

/// Counts the requests for two colliders to pass through each other, so that each owner can release its own
/// without ending another's. The order of the two is no matter, and nothing happens if either is gone.
namespace game::IgnoreCollisionStackController {

void RequestIgnoreCollision(Ref<Collider> a, Ref<Collider> b);
/// Does nothing for a pair that nobody asked for.
void RequestDontIgnoreCollision(Ref<Collider> a, Ref<Collider> b);
/// The one or the other.
void IgnoreCollisionSubstituteMethod(Ref<Collider> a, Ref<Collider> b, bool ignore = true);
/// Forgets all requests, leaving the colliders as they are.
void Clear();

}  // namespace game::IgnoreCollisionStackController
