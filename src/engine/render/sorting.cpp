/*
 * Finds the group that a component is sorted within and keeps the answer until its parent changes
 * or a group is switched on or off.
 */
#include "engine/render/sorting.h"

#include "engine/reflect/describe.h"
#include "engine/scene/game_object.h"

namespace engine {

ENUM(SortingLayer, Bottom, Background, Default, Foreground, Top);
COMPONENT(Sortable) { type.Authored(FIELDS(sortingLayer, sortingOrder)); }
COMPONENT(SortingGroup) {}

void Sortable::FindGroup() const {
  groupStale = false;
  for (const GameObject* holder = object; holder; holder = holder->Parent().Get()) {
    group = holder->GetComponent<SortingGroup>().Get();
    // A group is not its own holder, so its search goes on upwards.
    if (group && group != this && group->IsActiveAndEnabled()) return;
  }
  group = nullptr;
}

void SortingGroup::Regroup() {
  // Inactive members cache a group too.
  for (Ref<Sortable> member : object->GetComponentsInChildren<Sortable>(Search::IncludeInactive)) {
    member->groupStale = true;
  }
}

}  // namespace engine
