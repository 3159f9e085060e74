/*
 * Creates the circle under its owner and keeps its size at twice the reach.
 */
#include "weapons/explosions/killzone.h"

#include "core/joints/parenting.h"

namespace game {

Ref<GameObject> PlaceKillzone(Ref<GameObject> owner, float radius) {
  const Ref<GameObject> killzone = Instantiate(Load<Prefab>("Prefabs/Killzone"), owner->Position(), 0, owner);
  ResizeKillzone(killzone, radius);
  return killzone;
}

void ResizeKillzone(Ref<GameObject> killzone, float radius) {
  // The scale is a diameter: a radius of 27 gives 54.
  const Vec2 size{2 * radius, 2 * radius};
  if (!killzone) return;
  killzone->GetComponent<IgnoreParentSize>()->DesiredSize = size;
  if (killzone->LocalScale() != size) killzone->SetLocalScale(size);
}

}  // namespace game
