/*
 * Keeps floating panels on screen, working in pixels: PlaceBeside chooses a side of the point for
 * each axis, and PlaceOnScreen clamps the result to the room that the freshly laid out panel has.
 */
#include "interaction/dialogs/popup_placement.h"

#include "engine/platform/window.h"
#include "engine/ui/rect_transform.h"

namespace game {
namespace {

Bounds LaidOutBounds(GameObject& panel) {
  RectTransform& rect = RectTransform::Of(panel);
  rect.RebuildLayout();
  return rect.ScreenBounds();
}

}  // namespace

void PlaceOnScreen(GameObject& panel, Vec2 point) {
  const Bounds box = LaidOutBounds(panel);
  // These are the pivot's limits. A panel 200 wide with its pivot at the left, on a screen 800
  // wide, may have x from 0 to 600, so 700 becomes 600.
  const Vec2 lowest = panel.Position() - box.min;
  const Vec2 highest = Vec2(window::Width(), window::Height()) - (box.max - panel.Position());
  // One that does not fit shows its top left corner.
  panel.SetPosition({Max(Min(point.x, highest.x), lowest.x), Min(Max(point.y, lowest.y), highest.y)});
}

void PlaceBeside(GameObject& panel, Vec2 point, Vec2 gap) {
  const Vec2 size = LaidOutBounds(panel).Size();
  gap *= panel.WorldScale();
  const bool fitsRight = point.x + gap.x + size.x <= static_cast<float>(window::Width());
  const bool fitsBelow = point.y - gap.y - size.y >= 0;
  PlaceOnScreen(panel,
                point + Vec2(fitsRight ? gap.x : -gap.x - size.x, fitsBelow ? -gap.y : gap.y + size.y));
}

}  // namespace game
