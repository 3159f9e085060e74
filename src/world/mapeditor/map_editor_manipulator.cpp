/*
 * Drives the move and resize handles around the selected map objects. The selection manager's
 * events show and hide the two gizmos; the rest happens in OnAfterFrame, which finds the
 * selection's centre, places the handles and applies the pointer's world movement to the objects
 * while a handle is dragged. Translation and resizing measure that movement against the same
 * previousMousePos, so its closing update has to come after both. Each step takes a fresh list
 * that leaves out objects being destroyed.
 */
#include "world/mapeditor/map_editor_manipulator.h"

#include <cmath>

#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "interaction/input/input_system.h"
#include "interaction/widgets/screen_ui_event_emitter.h"
#include "world/mapeditor/map_editor_global.h"
#include "world/mapeditor/map_editor_selection.h"

namespace game {
namespace {

// The lower limit is above zero, so dragging an edge past the opposite one can't collapse or
// mirror the object.
constexpr float kMinScale = 0.1f;
constexpr float kMaxScale = 1000;
/// The move gizmo keeps this far from the screen's edges, in pixels of a 1080 pixel high screen.
constexpr float kScreenMargin = 170.66667f;

bool Dragged(const Ref<ScreenUIEventEmitter>& handle) { return handle && handle->IsBeingDragged; }

std::vector<Ref<MapEditorSelectable>> LiveSelection() {
  std::vector<Ref<MapEditorSelectable>> live;
  if (const Ref<MapEditorSelectionManager> manager = MapEditorSelectionManager::Instance)
    for (Ref<MapEditorSelectable> selected : manager->CurrentlySelected)
      if (selected && !selected->IsBeingDestroyed()) live.push_back(selected);
  return live;
}

void Place(const Ref<ScreenUIEventEmitter>& handle, Vec2 position, float rotation, Vec2 scale) {
  if (!handle) return;
  handle->object->SetPosition(position);
  handle->object->SetRotation(rotation);
  handle->object->SetLocalScale(scale);
}

float ClampScale(float scale) { return Clamp(scale, kMinScale, kMaxScale); }

}  // namespace

COMPONENT(MapEditorManipulator) {
  type.Authored(FIELDS(MoveGizmo, AllAxisMoveGizmo, VerticalMoveGizmo, HorizontalMoveGizmo, ResizeGizmo,
                       TopResizeHandle, RightResizeHandle, LeftResizeHandle, BottomResizeHandle));
  type.Runtime(FIELDS(CenterOfSelection, previousMousePos, catalogRect));
  type.Order(1);  // after the selection of this frame
}

void MapEditorManipulator::OnCreate() {
  // The subscription needs the manager's OnCreate to have set Instance already; without it no
  // selection would show the gizmos.
  if (const Ref<MapEditorSelectionManager> manager = MapEditorSelectionManager::Instance) {
    manager->OnSelect.Add(this, [this](Ref<MapEditorSelectable> s) { OnSelect(s); });
    manager->OnDeselect.Add(this, [this](Ref<MapEditorSelectable> s) { OnDeselect(s); });
  }
}

void MapEditorManipulator::OnFirstFrame() {
  if (MapEditorGlobal::Instance && MapEditorGlobal::Instance->Catalog)
    catalogRect = &RectTransform::Of(*MapEditorGlobal::Instance->Catalog);
  if (MoveGizmo) MoveGizmo->SetActive(false);
  if (ResizeGizmo) ResizeGizmo->SetActive(false);
}

void MapEditorManipulator::OnSelect(Ref<MapEditorSelectable>) {
  if (MoveGizmo) MoveGizmo->SetActive(true);
  if (ResizeGizmo) ResizeGizmo->SetActive(true);
}

void MapEditorManipulator::OnDeselect(Ref<MapEditorSelectable>) {
  const Ref<MapEditorSelectionManager> manager = MapEditorSelectionManager::Instance;
  if (manager && !manager->CurrentlySelected.empty()) return;
  if (MoveGizmo) MoveGizmo->SetActive(false);
  if (ResizeGizmo) ResizeGizmo->SetActive(false);
}

Vec2 MapEditorManipulator::Delta() const {
  return MapEditorGlobal::Instance ? MapEditorGlobal::Instance->WorldMousePos - previousMousePos : Vec2{};
}

float MapEditorManipulator::HandleThickness() const {
  const Ref<Camera> camera = Camera::Main();
  // With an orthographicSize of 5 this gives 0.05 units in a view 10 units high, so handles look
  // equally thick whatever the zoom.
  return resizeHandleSize * (camera ? camera->orthographicSize : 5);
}

void MapEditorManipulator::OnAfterFrame() {
  const Ref<MapEditorGlobal> hub = MapEditorGlobal::Instance;
  if (!hub) return;
  CalculateSelectionTransform();
  // Restarting at the press makes the first delta zero, so a pointer that jumped since the last
  // frame, as a new touch can, doesn't fling the selection.
  if (InputSystem::Down("drag")) previousMousePos = hub->WorldMousePos;
  HandleTranslation();
  HandleResizing();
  previousMousePos = hub->WorldMousePos;
}

void MapEditorManipulator::CalculateSelectionTransform() {
  const std::vector<Ref<MapEditorSelectable>> selection = LiveSelection();
  if (!selection.empty()) {
    // The box starts at a real position because one starting at the origin would pull the centre
    // towards it. Objects at x 0, 1 and 10 give a centre of 5, the middle of the extent and not
    // the average.
    Bounds box =
        Bounds::Between(selection.front()->object->Position(), selection.front()->object->Position());
    for (Ref<MapEditorSelectable> selected : selection) box.Encapsulate(selected->object->Position());
    CenterOfSelection = box.Centre();
  }

  const Ref<Camera> camera = Camera::Main();
  if (!camera || !MoveGizmo || !MoveGizmo->IsActive()) return;
  const Vec2 pixels(camera->PixelSize());
  const float margin = pixels.y / 1080 * kScreenMargin;
  // Instance is used unchecked, relying on OnAfterFrame to have returned already when there is no
  // hub.
  const bool catalogShown = MapEditorGlobal::Instance->IsCatalogOpen() && catalogRect;
  const float catalogWidth = catalogShown ? catalogRect->ScreenBounds().Size().x : 0;
  const Vec2 lowerLeft = camera->ScreenToWorld({margin + catalogWidth, margin});
  const Vec2 upperRight = camera->ScreenToWorld(pixels - Vec2(margin, margin));
  // Clamping into the visible part keeps the gizmo within reach when the selection is off the
  // screen. CenterOfSelection itself stays unclamped, since group resizing spreads objects from
  // it.
  MoveGizmo->SetPosition(Bounds::Between(lowerLeft, upperRight).ClosestPoint(CenterOfSelection));
}

void MapEditorManipulator::HandleTranslation() {
  if (!MoveGizmo || !MoveGizmo->IsActive()) return;
  const std::vector<Ref<MapEditorSelectable>> selection = LiveSelection();
  // Several objects have no common axis of their own, so local mode needs exactly one.
  const bool local = InputSystem::Held("localSpaceTransform") && selection.size() == 1;
  MoveGizmo->SetRotation(local ? selection.front()->object->Rotation() : 0);

  const Vec2 delta = Delta();
  if (Dragged(AllAxisMoveGizmo)) {
    for (Ref<MapEditorSelectable> selected : selection)
      selected->object->SetPosition(selected->object->Position() + delta);
    return;
  }
  // Along one axis: the world's, or in local mode the object's own, by the pointer's move along it.
  const auto moveAlong = [&](Vec2 worldAxis, auto ownAxis) {
    // The dot product keeps only the part of the move along the axis: a delta of (3, 4) on the
    // world's vertical gives (0, 4), and on an own axis of (0.707, 0.707) about (3.5, 3.5).
    for (Ref<MapEditorSelectable> selected : selection) {
      const Vec2 axis = local ? ownAxis(*selected->object) : worldAxis;
      selected->object->SetPosition(selected->object->Position() + axis * Dot(delta, axis));
    }
  };
  if (Dragged(VerticalMoveGizmo))
    moveAlong({0, 1}, [](const GameObject& o) { return o.Up(); });
  else if (Dragged(HorizontalMoveGizmo))
    moveAlong({1, 0}, [](const GameObject& o) { return o.Right(); });
}

void MapEditorManipulator::HandleResizing() {
  if (!ResizeGizmo || !ResizeGizmo->IsActive()) return;
  const std::vector<Ref<MapEditorSelectable>> selection = LiveSelection();
  if (selection.size() == 1) return HandleResizeSingleObject(*selection.front());
  if (selection.empty()) {
    ResizeGizmo->SetActive(false);
    return;
  }

  ResizeGizmo->SetPosition(CenterOfSelection);
  Bounds group = Bounds::Between(selection.front()->WorldCorners()[0], selection.front()->WorldCorners()[0]);
  for (Ref<MapEditorSelectable> selected : selection)
    for (Vec2 corner : selected->WorldCorners()) group.Encapsulate(corner);
  const Vec2 size = group.Size(), middle = group.Centre();
  if (!std::isfinite(size.x) || !std::isfinite(size.y)) return;

  const float t = HandleThickness();
  Place(TopResizeHandle, {middle.x, group.max.y}, 0, {size.x, t});
  Place(BottomResizeHandle, {middle.x, group.min.y}, 0, {size.x, t});
  Place(RightResizeHandle, {group.max.x, middle.y}, 0, {t, size.y});
  Place(LeftResizeHandle, {group.min.x, middle.y}, 0, {t, size.y});

  if (!Dragged(TopResizeHandle) && !Dragged(RightResizeHandle) && !Dragged(LeftResizeHandle) &&
      !Dragged(BottomResizeHandle))
    return;
  // A group only grows, whichever way a handle goes; the signed share spreads or gathers it.
  const Vec2 delta = Delta();
  // A delta of (0.3, 0.4) gives a growth of 0.5 and a spread of 0.35; (-0.3, -0.4) gives the same
  // growth but a spread of -0.35, which draws the objects together.
  const float growth = Length(delta), spread = (delta.x + delta.y) / 2;
  for (Ref<MapEditorSelectable> selected : selection) {
    GameObject& o = *selected->object;
    const Vec2 half = selected->LocalBounds.Extents();
    const Vec2 scale = o.LocalScale();
    // Adding 2 * growth / width widens the object by twice the growth, half on each side: a box 4
    // units wide at scale 1 gains 0.25 of scale, or 1 unit, for a growth of 0.5.
    o.SetLocalScale(
        {ClampScale(scale.x + 2 * growth / (2 * half.x)), ClampScale(scale.y + 2 * growth / (2 * half.y))});
    o.SetPosition(o.Position() + (o.Position() - CenterOfSelection) * spread * 0.5f);
  }
}

void MapEditorManipulator::HandleResizeSingleObject(MapEditorSelectable& selected) {
  GameObject& o = *selected.object;
  ResizeGizmo->SetPosition(o.Position());
  const auto [a, b, c, d] = selected.WorldCorners();
  const float rotation = o.Rotation(), t = HandleThickness();
  Place(TopResizeHandle, (a + b) * 0.5f, rotation, {Length(c - d), t});
  Place(BottomResizeHandle, (c + d) * 0.5f, rotation, {Length(c - d), t});
  Place(RightResizeHandle, (b + d) * 0.5f, rotation, {t, Length(a - c)});
  Place(LeftResizeHandle, (a + c) * 0.5f, rotation, {t, Length(a - c)});

  // The dragged edge follows the pointer and the opposite one stays, in world axes.
  const Vec2 delta = Delta(), scale = o.LocalScale(), full = selected.LocalBounds.Size();
  // With a full width of 2, a delta of 0.5 adds 0.25 of scale, so an unrotated box widens by 0.5;
  // moving the pivot by half of that leaves the left edge where it was.
  if (Dragged(RightResizeHandle)) {
    o.SetLocalScale({ClampScale(scale.x + delta.x / full.x), scale.y});
    o.SetPosition(o.Position() + Vec2(delta.x / 2, 0));
  } else if (Dragged(TopResizeHandle)) {
    o.SetLocalScale({scale.x, ClampScale(scale.y + delta.y / full.y)});
    o.SetPosition(o.Position() + Vec2(0, delta.y / 2));
  } else if (Dragged(LeftResizeHandle)) {
    // The sign turns round because pulling left gives a negative delta: -0.5 still adds 0.25 of
    // scale, while the pivot goes 0.25 to the left.
    o.SetLocalScale({ClampScale(scale.x - delta.x / full.x), scale.y});
    o.SetPosition(o.Position() + Vec2(delta.x / 2, 0));
  } else if (Dragged(BottomResizeHandle)) {
    o.SetLocalScale({scale.x, ClampScale(scale.y - delta.y / full.y)});
    o.SetPosition(o.Position() + Vec2(0, delta.y / 2));
  }
}

}  // namespace game
