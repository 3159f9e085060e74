/*
 * Refits the image on the first frame and whenever it hears that the rectangle was resized.
 */
#include "interaction/widgets/cover_image.h"

#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace game {

ENUM(UiCoverImage::ImageMode, Cover, Contain);

COMPONENT(UiCoverImage) {
  type.Authored(FIELDS(Image, RectTransform, Mode));
  type.Receives<msg::RectResized>(&UiCoverImage::Fit);
}

void UiCoverImage::Fit() {
  if (!enabled || !Image || !Image->sprite || !RectTransform) return;
  const float aspect = Image->sprite->Size().x / Image->sprite->Size().y;
  const Vec2 room{RectTransform->Width(), RectTransform->Height()};
  // For a room of 200 by 100 and a square sprite the first test is true, so Cover takes the width
  // and gives 200 by 200, Contain the height and 100 by 100.
  const bool fillsWidth = (room.y < room.x / aspect) != (Mode == ImageMode::Contain);
  Image->Rect().SetWidth(fillsWidth ? room.x : room.y * aspect);
  Image->Rect().SetHeight(fillsWidth ? room.x / aspect : room.y);
}

}  // namespace game
