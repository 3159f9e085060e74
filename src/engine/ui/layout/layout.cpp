/*
 * Decides which children a layout places, and where their block starts.
 */
#include "engine/ui/layout/layout.h"

#include "engine/reflect/describe.h"
#include "engine/ui/layout/layout_element.h"

namespace engine {

COMPONENT(Layout) { type.Authored(ACCESSORS(Padding, Align)); }

bool Layout::Arranges(RectTransform& child) {
  const LayoutElement* element = child.GetParts().element;
  return !element || !element->Ignore();
}

float Layout::AlignedStart(Axis axis, float length) const {
  const Bounds room = Room();
  // Centred, a length of 80 in a room of 200 starts 60 in; a length of 240 starts 20 before it.
  return Along(room.min + (room.Size() - length) * PointOf(align), axis);
}

}  // namespace engine
