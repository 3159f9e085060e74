/*
 * Draws the placement ghost from sprite children under one object that is moved to the pointer.
 * Show lays out the rectangles, and SetOutline can change them while the ghost is visible.
 */
#include "interaction/catalog/spawnable_outline.h"

#include "core/global.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "state/contraptions/contraption_outline.h"

namespace game {

COMPONENT(SpawnableOutlineBehaviour) { type.Authored(FIELDS(RectPrefab)); }

void SpawnableOutlineBehaviour::OnCreate() {
  Instance = this;
  Hide();
}

void SpawnableOutlineBehaviour::OnAfterFrame() { object->SetPosition(Global::main->MousePosition); }

// The position is set here as well as after each frame, so the ghost appears at the pointer and
// not where it was last hidden. Flipping mirrors the whole object: a rectangle centred at (2, 1)
// shows at (-2, 1).
void SpawnableOutlineBehaviour::Show(std::span<const RotatedRectangle> rectangles, bool flipped) {
  SetOutline(rectangles);
  object->SetLocalScale({flipped ? -1 : 1, 1});
  object->SetPosition(Global::main->MousePosition);
  object->SetActive(true);
}

void SpawnableOutlineBehaviour::SetOutline(std::span<const RotatedRectangle> rectangles) {
  // Children are added but never removed. After an outline of five rectangles, one of three reuses
  // the first three children and switches off the other two.
  while (children.size() < rectangles.size())
    children.push_back(Instantiate(RectPrefab, object)->GetComponent<SpriteRenderer>());

  for (size_t i = 0; i < children.size(); ++i) {
    GameObject& child = *children[i]->object;
    child.SetActive(i < rectangles.size());
    if (i >= rectangles.size()) continue;
    child.SetLocalPosition(rectangles[i].Center);
    child.SetLocalRotation(rectangles[i].AngleDegrees);
    // The size of a mirrored body is negative.
    children[i]->size = Abs(rectangles[i].Size);
  }
}

}  // namespace game
