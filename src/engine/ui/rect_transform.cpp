/*
 * Keeps each object's rectangle in step with its anchor, its parent and any layout. A new anchor,
 * margin or size places the rectangle at once and marks it and its ancestors dirty. RebuildLayout
 * later starts at the root and walks down through the dirty ones, settling widths first and then
 * heights. A layout speaks through SetSlot, which outranks the anchor in Place. `placedAt` holds
 * the last position known here, and a local position that differs from it means that something
 * else moved the object.
 */
#include "engine/ui/rect_transform.h"

#include "engine/reflect/describe.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/layout/layout_element.h"

namespace engine {
namespace {

/// Whoever hears of a new size may change the layout again, but not for ever.
constexpr int kMaxLayoutRounds = 4;

template <class T>
T* EnabledPart(const GameObject& object) {
  T* part = object.GetComponent<T>().Get();
  return part && part->IsActiveAndEnabled() ? part : nullptr;
}

}  // namespace

COMPONENT(RectTransform) {
  type.Authored(ACCESSORS(Anchor, Pivot, Margin, Offset, Size));
  type.Runtime(GETTERS(Width, Height));
}

RectTransform& RectTransform::Of(GameObject& object) {
  if (const Ref<RectTransform> found = object.GetComponent<RectTransform>()) return *found;
  RectTransform& added = *object.AddComponent<RectTransform>();
  added.SetAnchor(engine::Anchor::Fill());
  added.SetOffset({0, 0});
  return added;
}

void RectTransform::SetAnchor(const engine::Anchor& value) {
  if (anchor == value) return;
  anchor = value;
  Refresh();
}

void RectTransform::SetMargin(const Insets& value) {
  if (margin == value) return;
  margin = value;
  Refresh();
}

Vec2 RectTransform::Offset() const {
  const bool moved = IsActiveAndEnabled() && object->LocalPosition() != placedAt;
  return moved ? object->LocalPosition() - AnchorPoint() : offset;
}

void RectTransform::SetOffset(Vec2 value) {
  if (!IsFinite(value)) return;
  offset = value;
  // Accepts a direct move that is still pending; otherwise Place would turn it into an offset and
  // overwrite the value just set.
  placedAt = object->LocalPosition();
  if (IsActiveAndEnabled()) Place();
}

void RectTransform::SetSize(Vec2 value) {
  if (size == value || !IsFinite(value)) return;
  size = value;
  Refresh();
}

void RectTransform::SetLength(Axis axis, float length) {
  Vec2 wanted = size;
  // The size is added to the anchored box: to come out 200 long in a box of 300, it has to be
  // -100. In a layout it is the length itself.
  Along(wanted, axis) = length - (IsInLayout() ? 0 : Along(AnchoredBox().Size(), axis));
  SetSize(wanted);
}

void RectTransform::Refresh() {
  if (!IsActiveAndEnabled()) return;
  MarkLayoutDirty();
  Place();
}

// The tree

void RectTransform::OnEnable() {
  childrenStale = partsStale = true;
  Attach();
  // Children that had their rectangles before this object had one.
  for (Ref<GameObject> child : object->Children()) {
    RectTransform* rect = EnabledPart<RectTransform>(*child);
    if (rect && !rect->parent) rect->Attach();
  }
}

void RectTransform::OnDisable() { Detach(); }

void RectTransform::OnParentChanged() {
  if (!IsActiveAndEnabled() || (parent && object->Parent() == parent->object)) return;
  Detach();
  Attach();
}

void RectTransform::OnChildrenChanged() {
  childrenStale = true;
  MarkLayoutDirty();
}

void RectTransform::OnPartsChanged() {
  partsStale = true;
  MarkLayoutDirty();
}

void RectTransform::Attach() {
  // An object that only holds others gets a rectangle too, so that the tree has no gaps.
  const Ref<GameObject> holder = object->Parent();
  // Without a rectangle anywhere above, this one is a root. Otherwise the holder is given one if
  // it has none, which then attaches to its own holder in the same way.
  if (holder && holder->GetComponentInParent<RectTransform>()) {
    parent = Of(*holder);
    parent->childrenStale = true;
  }
  Refresh();
}

void RectTransform::Detach() {
  // Has to run while `parent` is still set, so that the old ancestors are marked dirty. The slot
  // belonged to the old parent's layout.
  if (parent) parent->OnChildrenChanged();
  parent = nullptr;
  slot.reset();
}

std::span<RectTransform* const> RectTransform::ChildRects() {
  if (std::exchange(childrenStale, false)) {
    children.clear();
    for (const GameObject* child : object->ChildSpan()) {
      RectTransform* rect = child->IsActive() ? EnabledPart<RectTransform>(*child) : nullptr;
      if (rect && !child->IsBeingDestroyed()) children.push_back(rect);
    }
  }
  return children;
}

const RectTransform::Parts& RectTransform::GetParts() {
  if (std::exchange(partsStale, false)) {
    parts = {object->GetComponent<Canvas>().WasSet(),
             EnabledPart<CanvasGroup>(*object),
             EnabledPart<Clip>(*object),
             EnabledPart<Graphic>(*object),
             EnabledPart<Layout>(*object),
             EnabledPart<LayoutElement>(*object),
             EnabledPart<SizeFitter>(*object)};
  }
  return parts;
}

// Measuring

void RectTransform::MarkLayoutDirty() {
  // Goes up to the root because an ancestor's extent may rest on this one, and because Arrange
  // descends only into dirty children.
  for (RectTransform* rect = this; rect; rect = rect->parent.Get()) {
    rect->dirty = true;
    for (std::optional<Extent>& extent : rect->extents) extent.reset();
  }
}

bool RectTransform::IsInLayout() { return parent && parent->GetParts().layout && Layout::Arranges(*this); }

bool RectTransform::IsFixed(Axis axis) {
  const SizeFitter* fitter = GetParts().fitter;
  return Along(size, axis) > 0 && !(fitter && fitter->Fits(axis));
}

// The first source that applies decides: a fixed size, a layout, the first child of a clip, or a
// graphic. Of a clipped child only the preferred length is passed on. A layout element is applied
// last, to whatever came out.
const Extent& RectTransform::Measure(Axis axis) {
  std::optional<Extent>& known = extents[static_cast<int>(axis)];
  if (known) return *known;

  const Parts& own = GetParts();
  Extent extent;
  if (IsFixed(axis))
    extent = {Along(size, axis), Along(size, axis)};
  else if (own.layout)
    extent = own.layout->Measure(axis);
  else if (own.clip && !ChildRects().empty())
    extent.preferred = ChildRects().front()->Measure(axis).preferred;
  else if (own.graphic)
    extent = own.graphic->Measure(axis);
  return known.emplace(own.element ? own.element->Apply(axis, extent) : extent);
}

// Placing

Bounds RectTransform::AnchoredBox() const {
  const Bounds room = margin.Shrink(parent ? parent->area : Bounds{});
  // In a room from 0 to 400, anchors of 0.25 and 0.75 give 100 to 300.
  return {room.min + room.Size() * anchor.min, room.min + room.Size() * anchor.max};
}

Vec2 RectTransform::AnchorPoint() const {
  const Bounds box = AnchoredBox();
  return box.min + box.Size() * anchor.pivot;
}

void RectTransform::SetSlot(Axis axis, float start, float length) {
  // Starts from the present rectangle, so that setting one axis leaves the other as it is.
  if (!slot) slot = Bounds{placedAt + area.min, placedAt + area.max};
  Along(slot->min, axis) = start;
  Along(slot->max, axis) = start + length;
}

void RectTransform::Place() {
  Place(Axis::Horizontal);
  Place(Axis::Vertical);
}

void RectTransform::Place(Axis axis) {
  const float pivot = Along(anchor.pivot, axis);
  float length = 0;
  if (slot) {
    length = Along(slot->Size(), axis);
    Along(placedAt, axis) = Along(slot->min, axis) + length * pivot;
  } else {
    // A direct move becomes the new offset here; with a slot it is overwritten.
    if (object->LocalPosition() != placedAt) {
      placedAt = object->LocalPosition();
      offset = placedAt - AnchorPoint();
    }
    const SizeFitter* fitter = GetParts().fitter;
    length =
        fitter && fitter->Fits(axis) ? Measure(axis).preferred : Along(AnchoredBox().Size() + size, axis);
    Along(placedAt, axis) = Along(AnchorPoint() + offset, axis);
  }
  if (object->LocalPosition() != placedAt) object->SetLocalPosition(placedAt);

  Bounds placed = area;
  // The pivot is the origin: length 200 with pivot 0.25 gives -50 to 150. A negative length counts
  // as 0.
  Along(placed.min, axis) = -Max(length, 0) * pivot;
  Along(placed.max, axis) = Max(length, 0) * (1 - pivot);
  if (placed == area) return;
  area = placed;
  // Its ancestors are dirty already, or are being arranged.
  dirty = true;
}

void RectTransform::Arrange(Axis axis, Found<GameObject>& resized) {
  const std::span<RectTransform* const> rects = ChildRects();
  if (axis == Axis::Horizontal) {
    // Its height may depend on the widths that are settled here.
    extents[static_cast<int>(Axis::Vertical)].reset();
    for (RectTransform* child : rects) {
      // A child that a layout no longer arranges goes back to its anchor.
      if (child->slot && !child->IsInLayout()) child->slot.reset();
    }
  }
  if (Layout* layout = GetParts().layout) layout->Arrange(axis);
  for (RectTransform* child : rects) {
    // The child's own area has to be settled on this axis before its children are placed in it.
    child->Place(axis);
    if (child->dirty) child->Arrange(axis, resized);
  }

  // The flag stays up after the horizontal pass, or the vertical one would skip this rectangle.
  if (axis == Axis::Horizontal) return;
  dirty = false;
  if (std::exchange(reportedSize, area.Size()) != area.Size() && object->Receives<msg::RectResized>())
    resized.push_back(object);
}

void RectTransform::RebuildLayout() {
  if (parent) return parent->RebuildLayout();
  for (int round = 0; round < kMaxLayoutRounds && dirty && IsActiveAndEnabled(); ++round) {
    Found<GameObject> resized;
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
      Place(axis);
      Arrange(axis, resized);
    }
    // Sent once both axes are done, since a receiver may change the tree. That marks it dirty and
    // leads to another round, up to four in all. A receiver may also destroy an object listed
    // later, hence the test.
    for (Ref<GameObject> changed : resized) {
      if (changed) changed->Send<msg::RectResized>();
    }
  }
}

}  // namespace engine
