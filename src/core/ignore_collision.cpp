/*
 * Keeps a count for each pair of colliders, so that the physics engine is told only of the first
 * request and the last release.
 */
#include "core/ignore_collision.h"

#include <unordered_map>

#include "engine/physics/physics.h"

namespace game::IgnoreCollisionStackController {
namespace {

/// The same for both orders. Instance ids are never reused, so an entry left behind matches nothing.
uint64_t ColliderPair(const Collider& a, const Collider& b) {
  // Ids 3 and 7 give 3 in the upper half and 7 in the lower, whichever comes first.
  const uint64_t lower = Min(a.InstanceId(), b.InstanceId());
  return lower << 32 | Max(a.InstanceId(), b.InstanceId());
}

struct Requests : std::unordered_map<uint64_t, int> {};

}  // namespace

void RequestIgnoreCollision(Ref<Collider> a, Ref<Collider> b) {
  if (a && b && ++Service<Requests>()[ColliderPair(*a, *b)] == 1) physics::IgnoreCollision(a, b);
}

void RequestDontIgnoreCollision(Ref<Collider> a, Ref<Collider> b) {
  if (!a || !b) return;
  Requests& requests = Service<Requests>();
  const auto entry = requests.find(ColliderPair(*a, *b));
  // An unknown pair must not go below zero, or the next request would not count as the first.
  if (entry == requests.end() || --entry->second > 0) return;
  requests.erase(entry);
  physics::IgnoreCollision(a, b, false);
}

void IgnoreCollisionSubstituteMethod(Ref<Collider> a, Ref<Collider> b, bool ignore) {
  if (ignore)
    RequestIgnoreCollision(a, b);
  else
    RequestDontIgnoreCollision(a, b);
}

// A release that comes after this finds no entry and changes nothing.
void Clear() { Service<Requests>().clear(); }

}  // namespace game::IgnoreCollisionStackController
