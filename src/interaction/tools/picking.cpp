#include "interaction/tools/picking.h"

#include <tuple>

#include "core/physical/physical_behaviour.h"
#include "engine/physics/queries.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {

/// Greater for the body that the player more likely means.
auto Prominence(const PhysicalBehaviour& body) {
  const Sortable& sprite = *body.spriteRenderer;
  const Sortable& whole = sprite.Group() ? *sprite.Group() : sprite;
  return std::tuple(whole.sortingLayer, whole.sortingOrder, sprite.sortingLayer, sprite.sortingOrder,
                    -body.ObjectArea);
}

}  // namespace

Ref<PhysicalBehaviour> PickBody(Vec2 point, LayerMask layers) {
  Ref<PhysicalBehaviour> best;
  for (Ref<Collider> collider : physics::OverlapPoint(point, layers)) {
    const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(collider->object);
    if (body && (!best || Prominence(*body) > Prominence(*best))) best = body;
  }
  return best;
}

std::vector<Ref<PhysicalBehaviour>> BodiesIn(const Bounds& box, LayerMask layers) {
  std::vector<Ref<PhysicalBehaviour>> bodies;
  for (Ref<Collider> collider : physics::OverlapBox(box.Centre(), box.Size(), 0, layers))
    if (const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(collider->object)) bodies.push_back(body);
  return bodies;
}

}  // namespace game
