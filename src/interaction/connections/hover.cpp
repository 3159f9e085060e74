/*
 * Finds out once a frame whether the pointer is on a placed connection, and handles marking and
 * deleting it. Derived classes supply the bounds and the exact shape, and CheckMouseInput combines
 * them into the overlap state. CurrentlyHovering is shared by all connections, so each one clears
 * it only when it is the one stored there.
 */
#include "interaction/connections/hover.h"

#include "core/global.h"
#include "core/messages.h"
#include "core/utils/geometry.h"
#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/render/shapes/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/settings/preferences.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/input/input_system.h"

namespace game {
namespace {

// With outlines turned off in the preferences nothing is marked, but the connection can still be
// deleted.
bool ShowsHighlight(bool overlap) { return overlap && UserPreferenceManager::Current().ShowOutlines; }

}  // namespace

COMPONENT(Hover) {
  type.Runtime(FIELDS(IsMouseInsideBounds, IsMouseOverlapping));
  type.Receives<msg::OnUserDelete>(&Hover::OnUserDelete);
}

// Keeps the context menu from referring to a disabled or destroyed connection. The comparison
// protects an entry that another connection has set.
void Hover::OnDisable() {
  if (CurrentlyHovering == this) CurrentlyHovering = nullptr;
}

// While a dialog or other interface blocks input, this returns before touching anything, so the
// flags and CurrentlyHovering keep their last values.
void Hover::CheckMouseInput() {
  if (DialogBox::IsAnyDialogboxOpen() || Global::ActiveUiBlock()) return;

  IsMouseInsideBounds = Utils::IsPointInsideBounds(GetVisualBounds(), Global::main->MousePosition);
  // The exact test runs only inside the bounds, which spares it for connections far from the
  // pointer.
  const bool overlap = IsMouseInsideBounds && IsMouseInsideCollider();
  if (overlap) {
    if (UserPreferenceManager::Current().DeleteWireByContextMenu) CurrentlyHovering = this;
    if (InputSystem::Held("delete")) {
      // The hook comes before Destroy, so that overrides find the connection still whole.
      OnUserDelete();
      Destroy(this);
    }
  } else if (!IsMouseInsideBounds && CurrentlyHovering == this) {
    // Cleared only outside the bounds, not as soon as the exact shape is left. Beside a diagonal
    // wire but within its box, the wire stays the context menu's target.
    CurrentlyHovering = nullptr;
  }
  // Stores the new state and compares it with the old one, so the event comes once on entering and
  // once on leaving, not every frame.
  if (std::exchange(IsMouseOverlapping, overlap) != overlap) OnMouseOverlapEvent(overlap);
}

// Brings the pointer into the space of the line's positions, then tests each segment between
// neighbours. Fewer than two positions make no segment, so the result is false. Squared distances
// are compared: a tolerance of 0.04 means at most 0.0016.
bool Hover::IsMouseNear(const LineRenderer& line, float tolerance) {
  const Vec2 world = Global::main->MousePosition;
  const Vec2 pointer = line.worldSpace ? world : line.object->InverseTransformPoint(world);
  for (size_t i = 1; i < line.positions.size(); ++i) {
    if (Utils::SqrdDistanceFromPointToLineSegment(pointer, line.positions[i - 1], line.positions[i]) <=
        Square(tolerance))
      return true;
  }
  return false;
}

// The caller passes the usual material because marking overwrites the line's own, and nothing here
// remembers it.
void Hover::Highlight(LineRenderer& line, bool overlap, const Asset<Material>& usual) {
  const bool on = ShowsHighlight(overlap);
  line.material = on ? Load<Material>("Materials/DeleteWire") : usual;
  line.object->SetLayer(on ? Layer::ScreenUI : Layer::Default);
}

void Hover::Highlight(SpriteRenderer& sprite, bool overlap) {
  const bool on = ShowsHighlight(overlap);
  sprite.color = on ? colors::kRed : colors::kWhite;
  sprite.object->SetLayer(on ? Layer::ScreenUI : Layer::Default);
}

COMPONENT(VisualDeletableDetachedToolBehaviour) {}

void VisualDeletableDetachedToolBehaviour::OnCreate() {
  spriteRenderer = object->GetComponent<SpriteRenderer>();
}

Bounds VisualDeletableDetachedToolBehaviour::GetVisualBounds() const { return spriteRenderer->WorldBounds(); }

// The sprite's whole box counts as its shape, including any transparent corners.
bool VisualDeletableDetachedToolBehaviour::IsMouseInsideCollider() const {
  return GetVisualBounds().Contains(Global::main->MousePosition);
}

void VisualDeletableDetachedToolBehaviour::OnMouseOverlapEvent(bool overlap) {
  Highlight(*spriteRenderer, overlap);
}

}  // namespace game
