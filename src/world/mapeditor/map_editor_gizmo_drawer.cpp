/*
 * Draws the map editor's line overlay after a camera has rendered: map bounds and grid, the line
 * to the move gizmo, and the outlines of selected and hovered objects. OnRendered borrows the
 * camera's draw list and sets the line width, and the drawing methods reach both through DrawLine.
 * It also returns early without a MapEditorGlobal, which those methods rely on when they read the
 * instance untested.
 */
#include "world/mapeditor/map_editor_gizmo_drawer.h"

#include <numbers>

#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "world/mapeditor/map_editor_global.h"
#include "world/mapeditor/map_editor_manipulator.h"
#include "world/mapeditor/map_editor_selection.h"

namespace game {
namespace {

constexpr float kMetresPerUnit = 0.82397f;
constexpr Color kBoundsColor{1, 1, 1, 1};
constexpr Color kGridColor{1, 1, 1, 0.05f};
constexpr Color kColliderColor{1, 235 / 255.0f, 4 / 255.0f, 1};
constexpr Color kSelectedBoxColor{1, 1, 1, 1};
constexpr Color kHoverColor{0, 1, 0, 1};
constexpr int kCircleSegments = 64;

}  // namespace

COMPONENT(MapEditorGizmoDrawer) {
  type.Authored(FIELDS(Manipulator, MoveGizmo));
  type.Runtime(FIELDS(fadeInDistance, simpleColored));
  type.Receives<msg::CameraRendered>(&MapEditorGizmoDrawer::OnRendered);
}

void MapEditorGizmoDrawer::OnFirstFrame() {
  // Both materials exist only from here on; OnRendered tests each and skips its group of lines
  // until then.
  fadeInDistance = MakeAsset<Material>();
  fadeInDistance->shader = Load<Shader>("Hidden/MapEditorGizmoShader");
  simpleColored = MakeAsset<Material>();
}

void MapEditorGizmoDrawer::OnRendered(const CameraOverlay& overlay) {
  if (!overlay.list || !MapEditorGlobal::Instance) return;
  list = overlay.list;
  // One pixel in world units, so lines stay equally thin at any zoom: at 50 pixels per unit the
  // width is 0.02.
  lineWidth = 1 / overlay.view.pixelsPerUnit;
  if (fadeInDistance) {
    // The brush holds for the lines added after it, so bounds and grid must come before the switch
    // to the plain material below.
    list->SetBrush(fadeInDistance.Get(), nullptr);
    DrawMapBounds();
    DrawGrid();
  }
  if (simpleColored) {
    list->SetBrush(simpleColored.Get(), nullptr);
    DrawTransformGizmoLines();
    DrawSelectionOutlines();
  }
  // The list is only borrowed for this message. With it cleared, a DrawLine from elsewhere does
  // nothing instead of using a stale pointer.
  list = nullptr;
}

void MapEditorGizmoDrawer::DrawLine(Vec2 from, Vec2 to, Color color) {
  if (list) list->AddLine(from, to, lineWidth, color);
}

void MapEditorGizmoDrawer::DrawMapBounds() {
  const MapBounds& map = MapEditorGlobal::Instance->MapProperties.MapBounds;
  const Vec2 min = map.GetMinInUnits(), max = map.GetMaxInUnits();
  DrawLine(min, {max.x, min.y}, kBoundsColor);
  DrawLine({max.x, min.y}, max, kBoundsColor);
  DrawLine(max, {min.x, max.y}, kBoundsColor);
  DrawLine({min.x, max.y}, min, kBoundsColor);
}

void MapEditorGizmoDrawer::DrawGrid() {
  const MapBounds& map = MapEditorGlobal::Instance->MapProperties.MapBounds;
  const Vec2 min = map.GetMinInUnits(), max = map.GetMaxInUnits();
  // About 1.214 units. A map 10 metres wide gets upright lines for i = 0 to 9, the last about
  // 10.92 units from the left edge.
  const float metre = 1 / kMetresPerUnit;
  // The far edges are the bounds' own lines.
  for (int i = 0; i < map.BoundsSizeInMeters.x; ++i)
    DrawLine({min.x + i * metre, min.y}, {min.x + i * metre, max.y}, kGridColor);
  for (int i = 0; i < map.BoundsSizeInMeters.y; ++i)
    DrawLine({min.x, min.y + i * metre}, {max.x, min.y + i * metre}, kGridColor);
}

void MapEditorGizmoDrawer::DrawTransformGizmoLines() {
  const Ref<MapEditorManipulator> manipulator =
      Manipulator ? Manipulator->GetComponent<MapEditorManipulator>() : nullptr;
  // Ties the gizmo to the centre of the selection, and only while the gizmo is active.
  if (manipulator && MoveGizmo && MoveGizmo->IsActive())
    DrawLine(MoveGizmo->Position(), manipulator->CenterOfSelection, kBoundsColor);
}

void MapEditorGizmoDrawer::DrawBounds(const MapEditorSelectable& selectable, Color color) {
  // The corners come row by row, so the bottom two are visited in reverse to walk round the
  // outline; in the order given, two of the lines would be diagonals.
  const auto [topLeft, topRight, bottomLeft, bottomRight] = selectable.WorldCorners();
  DrawLine(topLeft, topRight, color);
  DrawLine(topRight, bottomRight, color);
  DrawLine(bottomRight, bottomLeft, color);
  DrawLine(bottomLeft, topLeft, color);
}

namespace {

// The points are in the frame's own space. The offset is added before the transform, so it turns
// and scales with the object.
void DrawLoop(MapEditorGizmoDrawer& drawer, const GameObject& frame, std::span<const Vec2> points,
              Vec2 offset, bool closed) {
  // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
  // span.
  for (size_t i = 0; i + 1 < points.size(); ++i)
    drawer.DrawLine(frame.TransformPoint(points[i] + offset), frame.TransformPoint(points[i + 1] + offset),
                    kColliderColor);
  // Two points are already joined by the loop above, and a closing line would only retrace that
  // one.
  if (closed && points.size() > 2)
    drawer.DrawLine(frame.TransformPoint(points.back() + offset),
                    frame.TransformPoint(points.front() + offset), kColliderColor);
}

// Picks the outline by the collider's actual class; a kind that matches no branch draws nothing.
void DrawCollider(MapEditorGizmoDrawer& drawer, const Collider& collider) {
  const GameObject& frame = *collider.object;
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    // Half the size, since the corners are laid out around the box's centre.
    const Vec2 e = box->Size() * 0.5f;
    const Vec2 corners[] = {{-e.x, -e.y}, {e.x, -e.y}, {e.x, e.y}, {-e.x, e.y}};
    DrawLoop(drawer, frame, corners, box->Offset(), true);
  } else if (const auto* polygon = dynamic_cast<const PolygonCollider*>(&collider)) {
    for (const PolygonCollider::Path& path : polygon->Paths())
      DrawLoop(drawer, frame, path, polygon->Offset(), true);
  } else if (const auto* edge = dynamic_cast<const EdgeCollider*>(&collider)) {
    // An edge is an open chain: three points give two lines and no closing one.
    DrawLoop(drawer, frame, edge->Points(), {}, false);
  } else if (const auto* circle = dynamic_cast<const CircleCollider*>(&collider)) {
    const Vec2 centre = frame.TransformPoint(circle->Offset());
    const Vec2 scale = frame.WorldScale();
    // The circle stays round under uneven scale by taking the larger axis, and mirroring does not
    // matter: radius 0.5 at scale (2, -3) gives 1.5.
    const float radius = circle->Radius() * std::max(std::abs(scale.x), std::abs(scale.y));
    constexpr float kStep = 2 * std::numbers::pi_v<float> / kCircleSegments;
    // Each chord spans 360 / 64 = 5.625 degrees. The last one ends at i + 1 = 64, a full turn,
    // which closes the circle.
    for (int i = 0; i < kCircleSegments; ++i) {
      const Vec2 a{std::cos(i * kStep), std::sin(i * kStep)},
          b{std::cos((i + 1) * kStep), std::sin((i + 1) * kStep)};
      drawer.DrawLine(centre + a * radius, centre + b * radius, kColliderColor);
    }
  }
}

}  // namespace

void MapEditorGizmoDrawer::DrawSelectionOutlines() {
  const Ref<MapEditorSelectionManager> manager = MapEditorSelectionManager::Instance;
  if (!manager) return;
  for (Ref<MapEditorSelectable> selected : manager->CurrentlySelected) {
    if (!selected) continue;
    // Collider shapes show for selected objects only; a hovered one gets just its box.
    for (Ref<Collider> collider : selected->colliders)
      if (collider) DrawCollider(*this, *collider);
    DrawBounds(*selected, kSelectedBoxColor);
  }
  // While the interface holds its lock the hover box is left out, but the selection drawn above
  // stays visible.
  if (MapEditorGlobal::Instance->UiLock()) return;
  if (const Ref<MapEditorSelectable> hovered = manager->TopMostHovering()) DrawBounds(*hovered, kHoverColor);
}

}  // namespace game
