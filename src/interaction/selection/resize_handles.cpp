/*
 * Filters the targets each frame, lays two handles over what is left, then either looks for a
 * press on a handle or scales the bodies toward the pointer. A single body lends the gizmo its
 * position, rotation and scale and is stretched by itself; several are scaled together about the
 * centre of their common box. Display has to run before the pointer is tested or measured, because
 * both depend on where it puts the gizmo. With no valid target the drag ends and the object
 * switches itself off.
 */
#include "interaction/selection/resize_handles.h"

#include <algorithm>

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/input/input.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/render/shapes/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "interaction/input/input_system.h"
#include "interaction/selection/centre_markers.h"
#include "interaction/tools/drag/drag_tool.h"

namespace game {
namespace {

constexpr float kSmallestScale = 0.1f;
// Times the radius multiplier.
constexpr float kGrabDistance = 0.3f;
constexpr float kLineWidth = 2;

/// Keeps the gizmo the same size on the screen.
float HandleRadiusMultiplier() { return Global::main->camera->orthographicSize / 3.25f; }

bool IsValidTarget(Ref<PhysicalBehaviour> body) { return body && !body->isDisintegrated && body->Resizable; }

void PlaceHandle(SpriteRenderer& handle, LineRenderer& line, Vec2 position, Color colour) {
  handle.object->SetLocalPosition(position);
  handle.object->SetLocalScale(Vec2(ResizeHandles::HandleDiameter * HandleRadiusMultiplier()));
  handle.color = colour;
  // Only the last point follows the handle, so the line must have at least one.
  line.positions.back() = position;
  line.width = kLineWidth * HandleRadiusMultiplier();
  line.SetColor(colour);
}

bool IsPointerNear(const SpriteRenderer& handle) {
  return Distance(Global::main->MousePosition, handle.object->Position()) <
         kGrabDistance * HandleRadiusMultiplier();
}

}  // namespace

COMPONENT(ResizeHandles) {
  type.Authored(FIELDS(HorizontalLine, VerticalLine, HorizontalHandle, VerticalHandle, HorizontalColour,
                       VerticalColour, UniformColour, HandleDistanceMultiplier));
  type.Runtime(FIELDS(Targets, IsHovering));
}

void ResizeHandles::OnFrame() {
  const Bodies bodies = ValidTargets();
  if (bodies.empty()) {
    ResetHandles();
    object->SetActive(false);
    return;
  }

  Display(bodies);
  if (!isDragging) {
    FindPressedHandle();
  } else if (!input::Held(Key::MouseLeft)) {
    ResetHandles();
  } else {
    // FindPressedHandle does not run during a drag, so the flag is held up here even when the
    // pointer slips off the handle.
    IsHovering = true;
    if (bodies.size() == 1)
      StretchOne(*bodies[0]);
    else
      ScaleTogether(bodies);
    // The bodies have just changed, so the gizmo is laid out again to match them in the same
    // frame.
    Display(bodies);
  }

  // The object is switched off by the next OnFrame, which finds no targets.
  if (input::Pressed(Key::Escape)) Targets.clear();
}

bool ResizeHandles::HasTargets() const { return std::any_of(Targets.begin(), Targets.end(), IsValidTarget); }

void ResizeHandles::ResetHandles() {
  isDragging = false;
  IsHovering = false;
}

void ResizeHandles::StartResizeDrag(Axis axis) {
  isDragging = true;
  currentDragAxis = axis;
}

ResizeHandles::Bodies ResizeHandles::ValidTargets() const {
  Bodies valid;
  for (Ref<PhysicalBehaviour> body : Targets)
    if (IsValidTarget(body)) valid.push_back(body);
  return valid;
}

void ResizeHandles::Display(const Bodies& bodies) {
  Vec2 scale{1, 1};
  if (bodies.size() == 1) {
    const GameObject& target = *bodies[0]->object;
    object->SetPosition(target.Position());
    object->SetRotation(target.Rotation());
    scale = target.LocalScale();
  } else {
    const Bounds frame = SpriteBoundsOf(Targets);
    object->SetPosition(frame.Centre());
    object->SetRotation(0);
    // The scale stays {1, 1} here, so extents of {3, 2} put the handles 3 and 2 from the centre.
    HandleDistanceMultiplier = frame.Extents();
  }

  const bool forceUniformScaling = bodies.size() > 1 || InputSystem::Held("fast");
  const Vec2 reach = scale * HandleDistanceMultiplier;
  PlaceHandle(*HorizontalHandle, *HorizontalLine, {reach.x, 0},
              forceUniformScaling ? UniformColour : HorizontalColour);
  PlaceHandle(*VerticalHandle, *VerticalLine, {0, reach.y},
              forceUniformScaling ? UniformColour : VerticalColour);
}

void ResizeHandles::FindPressedHandle() {
  Global::main->UpdateMousePosition();
  const bool onHorizontal = IsPointerNear(*HorizontalHandle);
  // A handle that swings past the pointer must not snatch it from the body being dragged.
  IsHovering = (onHorizontal || IsPointerNear(*VerticalHandle)) && !DragTool::GetHeldObject();
  // A button that is already down when the pointer reaches a handle also starts a drag. Where both
  // handles are near, the horizontal one wins.
  if (IsHovering && input::Held(Key::MouseLeft))
    StartResizeDrag(onHorizontal ? Axis::Horizontal : Axis::Vertical);
}

/// The scale at which the dragged handle would be level with the pointer.
float ResizeHandles::PointerReach() const {
  // Turned into the gizmo's own axes, so that a rotated body is measured along its own sides. An
  // offset of 3 with a multiplier of 1.5 gives a reach of 2.
  const Vec2 offset = object->InverseTransformDirection(Global::main->MousePosition - object->Position());
  return Along(offset, currentDragAxis) / Along(HandleDistanceMultiplier, currentDragAxis);
}

void ResizeHandles::StretchOne(PhysicalBehaviour& body) const {
  Vec2 scale = body.object->LocalScale();
  // The geometric mean closes in on the pointer within a few frames. Beyond the centre there is none.
  const float mean = std::sqrt(Along(scale, currentDragAxis) * PointerReach());
  // With scale 1 and a reach of 4, successive frames give 2, 2.83 and 3.36. A negative product
  // gives NaN, and the body keeps its scale.
  if (!std::isfinite(mean)) return;

  const float size = Max(mean, kSmallestScale);
  const bool uniform = InputSystem::Held("fast");
  // Uniform scaling sets both sides to one size and does not keep their ratio: {-2, 1} dragged to
  // 3 becomes {-3, 3}. Keeping the signs keeps a mirrored body mirrored.
  if (uniform || currentDragAxis == Axis::Horizontal) scale.x = Sign(scale.x) * size;
  if (uniform || currentDragAxis == Axis::Vertical) scale.y = Sign(scale.y) * size;
  body.object->SetLocalScale(scale);
  body.RecalculateMassBasedOnSize();
}

void ResizeHandles::ScaleTogether(const Bodies& bodies) const {
  // The multiplier holds the box's present extents, so the reach is relative to the present size.
  // Extents of 1 and a pointer at 4 give a factor of 2.
  float factor = std::sqrt(PointerReach());
  if (!std::isfinite(factor)) return;
  for (Ref<PhysicalBehaviour> body : bodies) {
    const Vec2 size = Abs(body->object->LocalScale());
    // Raises the shared factor so that no side is shrunk below 0.1: a side of 0.2 allows 0.5 at
    // the least. The cap of 1 stops a body that is already smaller from making the others grow.
    factor = Max(factor, Min(kSmallestScale / Min(size.x, size.y), 1));
  }

  const Vec2 centre = object->Position();
  for (Ref<PhysicalBehaviour> body : bodies) {
    GameObject& target = *body->object;
    target.SetLocalScale(target.LocalScale() * factor);
    // Distances from the centre scale with the bodies, which keeps the arrangement in proportion.
    target.SetPosition(centre + (target.Position() - centre) * factor);
    body->RecalculateMassBasedOnSize();
  }
}

}  // namespace game
