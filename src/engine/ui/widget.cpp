/*
 * Looks up the object's RectTransform on first use, keeps it, and reports enabling, disabling and
 * layout changes to it.
 */
#include "engine/ui/widget.h"

#include "engine/reflect/describe.h"

namespace engine {

COMPONENT(Widget) {}

RectTransform& Widget::Rect() const {
  if (!rect) rect = RectTransform::Of(*object);
  return *rect;
}

void Widget::OnEnable() { Rect().OnPartsChanged(); }

void Widget::OnDisable() {
  // Disabling does not look up a rectangle that was never needed.
  if (rect) rect->OnPartsChanged();
}

void Widget::MarkLayoutDirty() {
  if (rect && IsActiveAndEnabled()) rect->MarkLayoutDirty();
}

}  // namespace engine
