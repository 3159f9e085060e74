/*
 * Puts the canvases in drawing order and finds what a nested one inherits. Walk takes the order
 * from Sorted, then starts each canvas with the result of Around, or skips it when there is none.
 */
#include "engine/ui/canvas_stack.h"

#include <algorithm>

#include "engine/base/service.h"
#include "engine/platform/window.h"

namespace engine::ui {

CanvasStack& Stack() { return Service<CanvasStack>(); }

Found<Canvas> CanvasStack::Sorted() const {
  // By insertion, because a stable sort would allocate in every frame.
  Found<Canvas> sorted;
  const auto isBehind = [](Ref<Canvas> a, Ref<Canvas> b) { return a->order < b->order; };
  for (Ref<Canvas> canvas : canvases) {
    sorted.push_back(canvas);
    Ref<Canvas>* last = sorted.end() - 1;
    // Each canvas goes after those of equal order, so orders 1, 0, 1 keep the later 1 in front.
    std::rotate(std::upper_bound(sorted.begin(), last, canvas, isBehind), last, sorted.end());
  }
  return sorted;
}

std::optional<Surroundings> CanvasStack::Around(const Canvas& canvas) {
  Surroundings around{.clip = {{0, 0}, window::Size()}};
  for (RectTransform* rect = canvas.Rect().ParentRect(); rect; rect = rect->ParentRect()) {
    const RectTransform::Parts& parts = rect->GetParts();
    if (parts.hasCanvas && !rect->object->GetComponent<Canvas>()->enabled) return std::nullopt;
    if (parts.group) around.Enter(*parts.group);
  }
  return around;
}

}  // namespace engine::ui
