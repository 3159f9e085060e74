/*
 * Lays a rectangle over part of the screen, writes its measurements in metres, and shows or hides
 * its image and texts.
 */
#include "interaction/selection/selection_box.h"

#include "engine/base/numbers.h"
#include "engine/reflect/describe.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {
namespace {

// Rounds to hundredths and drops the sign, so -1.237 is shown as 1.24.
std::string FormatMetres(float metres) { return FormatFloat(Round(std::abs(metres) * 100) / 100) + "m"; }

}  // namespace

COMPONENT(SelectionBoxBehaviour) { type.Authored(FIELDS(WidthDisplay, HeightDisplay)); }

void SelectionBoxBehaviour::Cover(const Bounds& screen) {
  object->SetPosition({screen.min.x, screen.max.y});
  // Dividing pixels by the scale factor gives canvas units: 300 pixels at 1.5 make 200.
  SetSize(screen.Size() / object->GetComponentInParent<Canvas>()->ScaleFactor());
}

void SelectionBoxBehaviour::SetSize(Vec2 size) { RectTransform::Of(*object).SetSize(size); }

void SelectionBoxBehaviour::SetSizeDisplay(Vec2 metres) {
  WidthDisplay->SetText(FormatMetres(metres.x));
  HeightDisplay->SetText(FormatMetres(metres.y));
}

void SelectionBoxBehaviour::SetVisible(bool visible) {
  object->GetComponent<Image>()->enabled = visible;
  WidthDisplay->enabled = visible;
  HeightDisplay->enabled = visible;
}

}  // namespace game
