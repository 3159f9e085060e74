#include "interaction/widgets/room_beside.h"

#include "engine/ui/rect_transform.h"

namespace game {

std::optional<float> RoomBeside(const RectTransform& element, const RectTransform* panel, float gap) {
  const RectTransform* screen = element.ParentRect();
  if (!screen || screen->Height() <= screen->Width() || !panel || !panel->IsActiveAndEnabled() ||
      element.Width() <= 0)
    return std::nullopt;
  const Bounds shown = element.ScreenBounds();
  const float pixelsPerUnit = shown.Size().x / element.Width();
  const float panelEdge = Max(panel->ScreenBounds().max.x, 0.f);
  return (shown.max.x - panelEdge) / pixelsPerUnit - gap;
}

}  // namespace game
