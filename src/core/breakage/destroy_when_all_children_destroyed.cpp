/*
 * Counts the objects below its own on creation, and counts down as the ActOnDestroy event on each
 * of them is raised.
 */
#include "core/breakage/destroy_when_all_children_destroyed.h"

#include "core/behaviours/event_triggers.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(DestroyWhenAllChildrenDestroyed) { type.Authored(FIELDS(Exclude)); }

void DestroyWhenAllChildrenDestroyed::OnCreate() {
  for (Ref<GameObject> below : object->Subtree()) {
    // The subtree includes the object itself, which must not wait for its own end.
    if (below.Get() == object || Contains(Exclude, below)) continue;
    ++remaining;
    below->AddComponent<ActOnDestroy>()->Event.Add(this, &DestroyWhenAllChildrenDestroyed::CountLoss);
  }
}

void DestroyWhenAllChildrenDestroyed::CountLoss() {
  if (--remaining <= 0) Destroy(object);
}

}  // namespace game
