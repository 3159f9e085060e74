/*
 * Measures the width left beside a panel in portrait, in the caller's units.
 */
#include "interaction/widgets/room_beside.h"

#include "engine/platform/window.h"
#include "engine/ui/rect_transform.h"

namespace game {

std::optional<float> RoomBeside(float right, float pixelsPerUnit, const RectTransform* panel, float gap) {
  const Vec2 screen = window::Size();
  if (screen.y <= screen.x || !panel || !panel->IsActiveAndEnabled()) return std::nullopt;
  // An edge beyond the screen's left counts as 0. With `right` at 1000, the edge at 400, 2 pixels
  // a unit and a gap of 20, this gives 280. It is negative if the panel leaves too little room.
  return (right - Max(panel->ScreenBounds().max.x, 0.f)) / pixelsPerUnit - gap;
}

std::optional<float> RoomBeside(const RectTransform& element, const RectTransform* panel, float gap) {
  if (element.Width() <= 0) return std::nullopt;
  const Bounds shown = element.ScreenBounds();
  return RoomBeside(shown.max.x, shown.Size().x / element.Width(), panel, gap);
}

}  // namespace game
