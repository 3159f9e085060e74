/*
 * Resizes a rectangle while its handle is held, and shows by colour and cursor whether the handle
 * is idle, hovered or dragged. A primary press stores the size and the pointer's place, and each
 * frame works out the new size from those two. Release, deselection, disabling and a target that
 * goes inactive all end the drag through `Stop`. Whatever changes the flags calls `ShowState`
 * afterwards, which derives the look from them alone.
 */
#include "interaction/widgets/resize_handle.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace game {
namespace {

constexpr Vec2 kCursorHotSpot{12, 5};

void ShowCursor(const Sprite& sprite) {
  std::vector<uint8_t> bytes;
  // The rows go out from the highest y to 0, four bytes a pixel, so a sprite of 2 by 2 gives 16
  // bytes that begin with row 1.
  for (int y = sprite.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < sprite.Width(); ++x) {
      const Color32 pixel = sprite.Pixel(x, y);
      bytes.insert(bytes.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
    }
  }
  window::SetCursor(bytes, sprite.Width(), sprite.Height(), kCursorHotSpot);
}

}  // namespace

COMPONENT(ResizableUIElementHandle) {
  type.Authored(
      FIELDS(CursorSprite, Graphic, Default, Hover, Active, ToResize, Axis, SizeRange, Step, OnEndResize));
  type.Receives<msg::PointerEnter>(&ResizableUIElementHandle::PointerEnter);
  type.Receives<msg::PointerExit>(&ResizableUIElementHandle::PointerExit);
  type.Receives<msg::PointerDown>(&ResizableUIElementHandle::PointerDown);
  type.Receives<msg::PointerUp>(&ResizableUIElementHandle::Stop);
  type.Receives<msg::WidgetDeselected>(&ResizableUIElementHandle::Stop);
}

void ResizableUIElementHandle::PointerEnter() {
  hovered = true;
  ShowState();
}

void ResizableUIElementHandle::PointerExit() {
  hovered = false;
  ShowState();
}

void ResizableUIElementHandle::PointerDown(const PointerEvent& event) {
  if (!event.IsPrimary()) return;
  isBeingDragged = true;
  initialSize = Axis == 0 ? ToResize->Width() : ToResize->Height();
  initialMousePos = event.position;
  ShowState();
}

void ResizableUIElementHandle::OnFrame() {
  if (!isBeingDragged) return;
  if (!ToResize->object->IsActive()) return Stop();
  // Measured from the press and not from the last frame, so rounding and clamping never add up,
  // and a pointer that has overshot a limit must come back before the size changes. The inverse
  // transform gives the movement in the target's own units.
  const Vec2 moved = ToResize->object->InverseTransformVector(input::PointerPosition() - initialMousePos);
  float growth = Axis == 0 ? moved.x : moved.y;
  // Rounds the growth, not the size: with a step of 10, a growth of 27 becomes 30, and 303 grows
  // to 333. The clamp comes after, so a limit can be reached even if it lies off the steps.
  if (Step > 0) growth = std::nearbyint(growth / Step) * Step;
  ToResize->SetLength(Axis == 0 ? engine::Axis::Horizontal : engine::Axis::Vertical,
                      Clamp(initialSize + growth, SizeRange.x, SizeRange.y));
}

void ResizableUIElementHandle::OnDisable() {
  hovered = false;
  Stop();
}

// Also runs when nothing is dragged, as on a deselection, so the old flag decides whether the
// event is raised. The flag is cleared first, and a listener finds the drag already over.
void ResizableUIElementHandle::Stop() {
  const bool wasDragged = std::exchange(isBeingDragged, false);
  ShowState();
  if (wasDragged) OnEndResize();
}

void ResizableUIElementHandle::ShowState() {
  Graphic->color = isBeingDragged ? Active : hovered ? Hover : Default;
  const bool wantsCursor = CursorSprite && (hovered || isBeingDragged);
  // Touches the cursor only when the wish changes, so an idle handle does not reset a cursor that
  // something else has set.
  if (std::exchange(ownsCursor, wantsCursor) == wantsCursor) return;
  if (wantsCursor)
    ShowCursor(*CursorSprite);
  else
    window::ResetCursor();
}

}  // namespace game
