/*
 * Helpers for scene objects: SetLayer walks down the tree and GetHierachyPath climbs it, while the
 * others compare renderers or rebuild colliders.
 */
#include "core/utils/layers.h"

#include "core/physical/physical_behaviour.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"

namespace game::Utils {

void SetLayer(Ref<GameObject> object, Layer layer, bool includeChildren) {
  object->SetLayer(layer);
  if (!includeChildren) return;
  // An untagged child ends the descent, so tagged objects beneath it keep their layer.
  for (Ref<GameObject> child : object->Children())
    if (child->Tag() == "RecursiveLayerChild") SetLayer(child, layer, true);
}

Sorting GetTopMostLayer(Ref<SpriteRenderer> a, Ref<SpriteRenderer> b) {
  constexpr Sorting kAboveAll{SortingLayer::Top, 100};
  if (!a && !b) return kAboveAll;
  // Both missing was handled above, so the side chosen here is never null.
  const SpriteRenderer& upper = !b || (a && a->sortingLayer > b->sortingLayer) ? *a : *b;
  return {upper.sortingLayer, upper.sortingOrder};
}

void FixColliders(Ref<GameObject> object) {
  for (Ref<Collider> collider : object->GetComponents<Collider>()) Destroy(collider);
  object->AddComponent<PolygonCollider>();
  if (const auto body = object->GetComponent<PhysicalBehaviour>()) body->ResetColliderArray();
}

std::string GetHierachyPath(Ref<GameObject> object) {
  const Ref<GameObject> parent = object->Parent();
  // The climb stops one below the root: under Root, Arm gives "Arm" and its child Hand gives
  // "Arm/Hand".
  return parent && parent->Parent() ? GetHierachyPath(parent) + "/" + object->Name() : object->Name();
}

}  // namespace game::Utils
