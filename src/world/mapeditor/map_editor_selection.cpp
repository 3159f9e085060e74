/*
 * Picks map objects with the pointer and keeps the list of those selected. Selectables enter a
 * shared registry in OnCreate and leave it in OnDestroy; the manager sorts that registry by Depth
 * and tests it each frame against the hub's WorldMousePos, so the first hit is the topmost. Select
 * and Deselect change the list first, then tell the object by message, which switches the outline
 * sprite, and other components by event, which the manipulator listens to.
 */
#include "world/mapeditor/map_editor_selection.h"

#include <algorithm>

#include "core/messages.h"
#include "core/outline.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "interaction/input/input_system.h"
#include "world/mapeditor/map_editor_context_menu.h"
#include "world/mapeditor/map_editor_global.h"

namespace game {

// ---- Selectable

COMPONENT(MapEditorSelectable) {
  type.Authored(FIELDS(Depth));
  type.Runtime(FIELDS(LocalBounds, colliders, selectionAge));
  type.Receives<msg::OnDeselect>(&MapEditorSelectable::OnDeselected);
}

std::vector<MapEditorSelectable*>& MapEditorSelectable::Selectables() {
  struct Live {
    std::vector<MapEditorSelectable*> all;
  };
  return Service<Live>().all;
}

void MapEditorSelectable::OnCreate() {
  Selectables().push_back(this);
  for (Ref<Collider> collider : object->GetComponentsInChildren<Collider>()) colliders.push_back(collider);
}

void MapEditorSelectable::OnFirstFrame() {
  if (MapEditorSelectionManager::Instance) MapEditorSelectionManager::Instance->UpdateSortedSelectables();

  const Vec2 position = object->LocalPosition(), scale = object->LocalScale();
  const float rotation = object->LocalRotation();
  // The colliders are measured with the object's own transform neutral, because rotation and scale
  // would distort the box: a 1 by 1 square at 45° would come out about 1.41 wide. The saved values
  // have to go back afterwards, or the object would stay at its parent's origin.
  object->SetLocalPosition({});
  object->SetLocalRotation(0);
  object->SetLocalScale({1, 1});
  Bounds box{};
  for (Ref<Collider> collider : colliders)
    if (collider) box.Encapsulate(collider->WorldBounds());
  // The box keeps its size but sits on the pivot.
  LocalBounds = Bounds::FromCentre({}, box.Size());
  object->SetLocalPosition(position);
  object->SetLocalRotation(rotation);
  object->SetLocalScale(scale);
}

void MapEditorSelectable::OnDestroy() {
  std::erase(Selectables(), this);
  const Ref<MapEditorSelectionManager> manager = MapEditorSelectionManager::Instance;
  if (!manager) return;
  // The list is trimmed before the event because the manipulator hides its gizmos only if it finds
  // the list empty. The event is raised directly and not through Deselect, so no message is
  // broadcast to an object on its way out.
  std::erase(manager->CurrentlySelected, Ref<MapEditorSelectable>(this));
  manager->OnDeselect(this);
  manager->UpdateSortedSelectables();
}

bool MapEditorSelectable::MouseOverlaps() const {
  if (!MapEditorGlobal::Instance) return false;
  const Vec2 point = MapEditorGlobal::Instance->WorldMousePos;
  return std::ranges::any_of(colliders, [&](Ref<Collider> shape) { return shape && shape->Contains(point); });
}

std::array<Vec2, 4> MapEditorSelectable::WorldCorners() const {
  const Vec2 c = LocalBounds.Centre(), e = LocalBounds.Extents();
  return {object->TransformPoint(c + Vec2(-e.x, e.y)), object->TransformPoint(c + e),
          object->TransformPoint(c - e), object->TransformPoint(c + Vec2(e.x, -e.y))};
}

// ---- Selection

COMPONENT(MapEditorSelectionManager) {
  type.Runtime(FIELDS(CurrentlySelected, HoveringOver, sortedSelectables));
  type.Authored(FIELDS(OnSelect, OnDeselect));
  type.Order(-1);  // before the manipulator, which moves what this selects
}

void MapEditorSelectionManager::OnCreate() { Instance = this; }

void MapEditorSelectionManager::UpdateSortedSelectables() {
  sortedSelectables.clear();
  for (MapEditorSelectable* selectable : MapEditorSelectable::Selectables())
    if (!selectable->IsBeingDestroyed()) sortedSelectables.emplace_back(selectable);
  // Stable, so objects of equal Depth keep their order of registration. Changing Depth alone
  // doesn't sort again; the order is renewed at a selectable's first frame and at its destruction.
  std::ranges::stable_sort(sortedSelectables, {}, [](Ref<MapEditorSelectable> s) { return s->Depth; });
}

bool MapEditorSelectionManager::IsSelected(Ref<MapEditorSelectable> selectable) const {
  return std::ranges::find(CurrentlySelected, selectable) != CurrentlySelected.end();
}

void MapEditorSelectionManager::Select(Ref<MapEditorSelectable> selectable) {
  if (IsSelected(selectable)) {
    LogError("Can't select a selected object again...");
    return;
  }
  CurrentlySelected.push_back(selectable);
  selectable->object->Broadcast<msg::OnSelect>();
  OnSelect(selectable);
}

void MapEditorSelectionManager::Deselect(Ref<MapEditorSelectable> selectable) {
  if (const auto found = std::ranges::find(CurrentlySelected, selectable); found != CurrentlySelected.end()) {
    CurrentlySelected.erase(found);
    if (selectable) selectable->object->Broadcast<msg::OnDeselect>();
  }
  // Sent even for an object that wasn't selected, so listeners have to check the list themselves.
  OnDeselect(selectable);
}

void MapEditorSelectionManager::ClearSelection() {
  // Walks a copy, since a listener reached through Deselect might change the registry and
  // invalidate the iteration.
  for (MapEditorSelectable* selectable : std::vector(MapEditorSelectable::Selectables()))
    Deselect(selectable);
}

Ref<MapEditorSelectable> MapEditorSelectionManager::TopMostHovering() const {
  return HoveringOver.empty() ? nullptr : HoveringOver.front();
}

void MapEditorSelectionManager::OnFrame() {
  // Hovering is refreshed ahead of the returns below, so TopMostHovering doesn't go stale while
  // the interface holds the pointer.
  HoveringOver.clear();
  for (Ref<MapEditorSelectable> selectable : sortedSelectables)
    if (selectable && selectable->MouseOverlaps()) HoveringOver.push_back(selectable);

  const Ref<MapEditorGlobal> hub = MapEditorGlobal::Instance;
  if (!hub || hub->IsPauseMenuOpen()) return;
  // The second tap lands where the first selected, and so mostly on the manipulator's handles, which
  // would otherwise keep it from the selection.
  const bool doubleTapped = input::IsTouchMode() && doubleTap.Ended() && !hub->IsInterfaceInTheWay();
  // A press on a manipulator handle stops here too, as UiLock counts the handles; otherwise
  // starting a drag could clear the very selection being dragged.
  if (hub->UiLock() && !doubleTapped) return;

  const bool drag = InputSystem::Down("drag");
  const bool context = input::IsTouchMode() ? doubleTapped : InputSystem::Down("context");
  const bool multiple = InputSystem::Held("selectMultiple");

  // Ages rise before anything is picked, and a new pick is set to 1 below. So the press that
  // selects leaves 1, its release finds less than 2 and keeps the object, and the next press makes
  // it 2, which lets that release deselect.
  if (drag)
    for (Ref<MapEditorSelectable> selected : CurrentlySelected)
      if (selected) ++selected->selectionAge;

  // With "selectMultiple" held, a second click on a selected object takes it out again on release.
  if (InputSystem::Up("drag") && multiple && !context)
    for (Ref<MapEditorSelectable> hovered : std::vector(HoveringOver))
      if (IsSelected(hovered) && hovered->selectionAge >= 2) Deselect(hovered);

  if (drag || context) {
    // A context press on a group of two or more keeps it and adds the topmost hovered object if
    // that isn't in yet. With one or none selected, the selection moves to what is under the
    // pointer.
    if (!multiple && !(context && CurrentlySelected.size() > 1)) ClearSelection();
    if (const Ref<MapEditorSelectable> top = TopMostHovering(); top && !IsSelected(top)) {
      Select(top);
      top->selectionAge = 1;
    }
  }

  const Ref<MapEditorContextMenuBehaviour> menu = hub->ContextMenu;
  if (!menu) return;
  if (context) {
    menu->Show(input::PointerPosition());
  } else if (drag && menu->IsShown() && !menu->HasFocus()) {
    menu->Hide();
  }
}

// ---- Objects

COMPONENT(MapEditorObjectBehaviour) { type.Operations(METHODS(Delete)); }

// A selectable on the same object leaves the selection and the registry through its own OnDestroy.
void MapEditorObjectBehaviour::Delete() { Destroy(object); }

COMPONENT(MapEditorSelectionOutlineBehaviour) {
  type.Receives<msg::OnSelect>(&MapEditorSelectionOutlineBehaviour::OnSelected);
  type.Receives<msg::OnDeselect>(&MapEditorSelectionOutlineBehaviour::OnDeselected);
}

void MapEditorSelectionOutlineBehaviour::OnFirstFrame() {
  const Ref<SpriteRenderer> outline = object->GetComponent<SpriteRenderer>();
  const Ref<GameObject> parent = object->Parent();
  // The search starts at the parent so that it can't return the outline's own sprite.
  const Ref<SpriteRenderer> around = parent ? parent->GetComponentInParent<SpriteRenderer>() : nullptr;
  if (outline && around) FitOutline(*outline, *around);
  if (outline) outline->enabled = false;
}

void MapEditorSelectionOutlineBehaviour::OnSelected() {
  if (const Ref<SpriteRenderer> outline = object->GetComponent<SpriteRenderer>()) outline->enabled = true;
}

void MapEditorSelectionOutlineBehaviour::OnDeselected() {
  if (const Ref<SpriteRenderer> outline = object->GetComponent<SpriteRenderer>()) outline->enabled = false;
}

}  // namespace game
