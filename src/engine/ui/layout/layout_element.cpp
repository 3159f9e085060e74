/*
 * Adjusts what an object asks of a layout, and resizes or scales rectangles to suit the parent,
 * the screen or touch input. The components that resize remember the authored values before their
 * first change, then choose between those and the alternative again in each frame. UprightRect and
 * TouchSize also do so when enabled, without waiting for a frame.
 */
#include "engine/ui/layout/layout_element.h"

#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/reflect/describe.h"

namespace engine {

COMPONENT(LayoutElement) { type.Authored(ACCESSORS(Ignore, MinSize, PreferredSize, MaxSize, Flexible)); }
COMPONENT(SizeFitter) { type.Authored(ACCESSORS(Width, Height)); }
COMPONENT(ShrinkToFit) { type.Authored(FIELDS(margin, uprightSize)); }
COMPONENT(TouchSize) { type.Authored(FIELDS(size)); }
COMPONENT(UprightRect) { type.Authored(FIELDS(anchor, margin, size, screen)); }

Extent LayoutElement::Apply(Axis axis, Extent content) const {
  if (const float preferred = Along(preferredSize, axis); preferred > 0) content.preferred = preferred;
  if (const float most = Along(maxSize, axis); most > 0) content.preferred = Min(content.preferred, most);
  if (const float share = Along(flexible, axis); share > 0) content.flexible = share;
  // The minimum comes last and beats the maximum: a preferred 300 capped at 200 with a minimum
  // size of 250 ends at 250 for both.
  content.min = Max(Min(content.min, content.preferred), Along(minSize, axis));
  content.preferred = Max(content.preferred, content.min);
  return content;
}

void ShrinkToFit::OnFrame() {
  const RectTransform* parent = Rect().ParentRect();
  if (!parent) return;
  const Vec2 room = parent->Area().Size() - Vec2(2 * margin);
  if (uprightSize != Vec2(0)) {
    if (!authoredSize) authoredSize = Rect().Size();
    const bool upright = parent->Area().Size().y > parent->Area().Size().x;
    const Vec2 wanted(upright && uprightSize.x > 0 ? uprightSize.x : authoredSize->x,
                      upright && uprightSize.y > 0 ? uprightSize.y : authoredSize->y);
    if (Rect().Size() != wanted) Rect().SetSize(wanted);
  }
  // Read after the resize above, so that the scale suits the new size.
  const Vec2 size = Rect().Area().Size();
  // The tighter axis decides: 400 by 300 in a room of 300 by 300 gives 0.75. Room below 1 counts
  // as 1, which keeps the scale above zero when the margins use up the parent.
  float scale = 1;
  for (const Axis axis : {Axis::Horizontal, Axis::Vertical})
    if (Along(size, axis) > Along(room, axis))
      scale = Min(scale, Max(Along(room, axis), 1.f) / Along(size, axis));
  if (object->LocalScale() != Vec2(scale)) object->SetLocalScale(Vec2(scale));
}

void UprightRect::OnEnable() {
  Widget::OnEnable();
  Apply();
}

void UprightRect::OnFrame() { Apply(); }

void UprightRect::Apply() {
  RectTransform& rect = Rect();
  const RectTransform* parent = rect.ParentRect();
  if (!parent) return;
  // Taken once, before the first write. As all three are set again in every frame, a change made
  // to them elsewhere does not last.
  if (!authored) authored = Placement{rect.Anchor(), rect.Margin(), rect.Size()};
  const Vec2 room = screen ? window::Size() : parent->Area().Size();
  // A square room counts as lying down and gets the authored placement.
  const Placement wanted = room.y > room.x ? Placement{anchor, margin, size} : *authored;
  rect.SetAnchor(wanted.anchor);
  rect.SetMargin(wanted.margin);
  rect.SetSize(wanted.size);
}

void TouchSize::OnEnable() {
  Widget::OnEnable();
  Apply();
}

void TouchSize::OnFrame() { Apply(); }

void TouchSize::Apply() {
  if (!authoredSize) authoredSize = Rect().Size();
  const bool touch = input::IsTouchMode();
  // By touch, a size of (0, 60) keeps the authored width and makes the height 60; without touch
  // both authored lengths return.
  const Vec2 wanted(touch && size.x > 0 ? size.x : authoredSize->x,
                    touch && size.y > 0 ? size.y : authoredSize->y);
  if (Rect().Size() != wanted) Rect().SetSize(wanted);
}

}  // namespace engine
