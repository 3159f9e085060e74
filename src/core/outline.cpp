/*
 * Builds a child sprite that copies another renderer's picture. CreateOutline sets what stays
 * fixed (layer, material and sorting) and leaves the rest to FitOutline. Nothing links the two
 * renderers afterwards, so FitOutline has to run again whenever the sprite, flip, draw mode or
 * size changes.
 */
#include "core/outline.h"

#include "engine/render/sprite_renderer.h"
#include "state/optout.h"

namespace game {

Ref<SpriteRenderer> CreateOutline(const SpriteRenderer& around, const Asset<Material>& material,
                                  int sortingOrder) {
  const Ref<GameObject> child = CreateObject("Outline", around.object);
  child->SetLayer(Layer::Outlines);
  child->AddComponent<Optout>();

  const Ref<SpriteRenderer> outline = child->AddComponent<SpriteRenderer>();
  outline->material = material;
  outline->sortingLayer = SortingLayer::Top;
  outline->sortingOrder = sortingOrder;
  FitOutline(*outline, around);
  return outline;
}

void FitOutline(SpriteRenderer& outline, const SpriteRenderer& around) {
  outline.sprite = around.sprite;
  outline.flipX = around.flipX;
  outline.flipY = around.flipY;
  outline.drawMode = around.drawMode;
  outline.size = around.size;
}

}  // namespace game
