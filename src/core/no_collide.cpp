/*
 * Turns sets of colliders into requests, made on the first frame, that their pairs ignore each
 * other. IgnoredPairsOwner records each pair it requests, and OnDestroy withdraws exactly those,
 * so that requests and withdrawals balance. NoChildrenCollide keeps no such record and withdraws
 * nothing.
 */
#include "core/no_collide.h"

#include "core/ignore_collision.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(IgnoredPairsOwner) {}

COMPONENT(NoCollide) {
  type.Authored(FIELDS(NoCollideSetA, NoCollideSetB));
  type.Saved(FIELDS(BisA));
}

COMPONENT(NoCollideGm) { type.Saved(FIELDS(A, B)); }

COMPONENT(NoChildrenCollide) {}

void IgnoredPairsOwner::Ignore(std::span<const Ref<Collider>> a, std::span<const Ref<Collider>> b) {
  for (Ref<Collider> first : a) {
    for (Ref<Collider> second : b) {
      // Needed because the sets may overlap. With BisA a set of x and y requests both x-y and y-x,
      // but never x-x; both orders are recorded and later withdrawn.
      if (first == second) continue;
      IgnoreCollisionStackController::RequestIgnoreCollision(first, second);
      pairs.emplace_back(first, second);
    }
  }
}

void IgnoredPairsOwner::OnDestroy() {
  for (const auto& [first, second] : pairs)
    IgnoreCollisionStackController::RequestDontIgnoreCollision(first, second);
}

void NoCollideGm::OnFirstFrame() {
  if (A && B) Ignore(A->GetComponentsInChildren<Collider>(), B->GetComponentsInChildren<Collider>());
}

void NoChildrenCollide::OnFirstFrame() {
  const Found<Collider> colliders = object->GetComponentsInChildren<Collider>();
  for (Ref<Collider> first : colliders)
    for (Ref<Collider> second : colliders)
      if (first->object != second->object)
        IgnoreCollisionStackController::RequestIgnoreCollision(first, second);
}

}  // namespace game
