/*
 * Lines children up along one axis and sizes each of them across the other. Measure sums or
 * maximises the children's extents and adds the padding. ArrangeAlong measures them again to
 * divide the room, and both arranging methods hand their results over through SetSlot. The two
 * concrete layouts differ only in their axis.
 */
#include "engine/ui/layout/linear_layout.h"

#include "engine/reflect/describe.h"

namespace engine {

COMPONENT(LinearLayout) { type.Authored(ACCESSORS(Spacing, Stretch)); }
COMPONENT(RowLayout) {}
COMPONENT(ColumnLayout) {}

Extent LinearLayout::MeasureChildren(Axis axis) {
  Extent total;
  // Zero before the first child, so three children get two gaps. They count in both min and
  // preferred, so they do not shrink.
  float gap = 0;
  ForEachChild([&](RectTransform& child) {
    const Extent& extent = child.Measure(axis);
    if (axis == direction) {
      total = {total.min + gap + extent.min, total.preferred + gap + extent.preferred,
               total.flexible + extent.flexible};
      gap = spacing;
    } else {
      total = {Max(total.min, extent.min), Max(total.preferred, extent.preferred)};
    }
  });
  return total;
}

Extent LinearLayout::Measure(Axis axis) {
  const Extent children = MeasureChildren(axis);
  const float sides = Along(Padding().Total(), axis);
  return {children.min + sides, children.preferred + sides};
}

void LinearLayout::Arrange(Axis axis) {
  if (axis == direction)
    ArrangeAlong();
  else
    ArrangeAcross(axis);
}

// Two children of min 20 and preferred 60, without spacing, total 40 and 120; a room of 80 grants
// 0.5, so each becomes 40 long.
void LinearLayout::ArrangeAlong() {
  const Extent total = MeasureChildren(direction);
  const float room = Along(Room().Size(), direction);
  const float granted = InverseLerp(total.min, total.preferred, room);
  const float perShare = total.flexible > 0 ? Max(room - total.preferred, 0) / total.flexible : 0;
  const float used = Lerp(total.min, total.preferred, granted) + perShare * total.flexible;
  const float start = AlignedStart(direction, used);

  float taken = 0;
  ForEachChild([&](RectTransform& child) {
    const Extent& extent = child.Measure(direction);
    const float length = Lerp(extent.min, extent.preferred, granted) + perShare * extent.flexible;
    // With y up, a column counts down from the top: of 100 used, a first child of 30 starts at 70.
    child.SetSlot(direction, start + (direction == Axis::Horizontal ? taken : used - taken - length), length);
    taken += length + spacing;
  });
}

void LinearLayout::ArrangeAcross(Axis axis) {
  const float room = Along(Room().Size(), axis);
  ForEachChild([&](RectTransform& child) {
    const Extent& extent = child.Measure(axis);
    const bool fills = extent.flexible > 0 || (stretch && !child.IsFixed(axis));
    const float length = Max(fills ? room : Min(room, extent.preferred), extent.min);
    child.SetSlot(axis, AlignedStart(axis, length), length);
  });
}

}  // namespace engine
