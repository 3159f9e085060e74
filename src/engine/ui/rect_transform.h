#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/geometry.h"

namespace engine {

class CanvasGroup;
class Clip;
class Graphic;
class Layout;
class LayoutElement;
class SizeFitter;

namespace msg {
/// To an object whose rectangle has a new size, once the layout is done.
MESSAGE(RectResized);
}  // namespace msg

/// Gives an object of the interface a rectangle, in canvas units with y up, and keeps the object at the
/// rectangle's pivot. The object's rotation and scale apply on top, and its world is the screen in pixels.
/// Moving the object directly changes the offset to match.
///
/// A change shows in this rectangle at once. Layouts, and the rectangles below, follow before the frame is
/// drawn or on `RebuildLayout`.
class RectTransform : public Component {
 public:
  /// The enabled components of the same object that have a say in layout and drawing.
  struct Parts {
    bool hasCanvas = false;  // even a disabled one
    CanvasGroup* group = nullptr;
    Clip* clip = nullptr;
    Graphic* graphic = nullptr;
    Layout* layout = nullptr;
    LayoutElement* element = nullptr;
    SizeFitter* fitter = nullptr;
  };

  /// The object's rectangle. One that has none gets one that fills its parent.
  static RectTransform& Of(GameObject& object);

  const engine::Anchor& Anchor() const { return anchor; }
  void SetAnchor(const engine::Anchor& value);
  Vec2 Pivot() const { return anchor.pivot; }
  void SetPivot(Vec2 value) { SetAnchor({anchor.min, anchor.max, value}); }
  /// Taken off the parent's rectangle before the anchor is applied.
  const Insets& Margin() const { return margin; }
  void SetMargin(const Insets& value);
  /// The anchored position: from the anchor to the pivot.
  Vec2 Offset() const;
  void SetOffset(Vec2 value);
  /// What is added to the stretch of the anchor, so the whole size where it does not stretch. A layout
  /// takes it as fixed, and chooses for itself where it is 0.
  Vec2 Size() const { return size; }
  void SetSize(Vec2 value);

  /// The rectangle as it turned out, around the pivot.
  const Bounds& Area() const { return area; }
  float Width() const { return area.max.x - area.min.x; }
  float Height() const { return area.max.y - area.min.y; }
  /// Sets the size so that the rectangle comes out that long, whatever its anchor.
  void SetLength(Axis axis, float length);
  void SetWidth(float width) { SetLength(Axis::Horizontal, width); }
  void SetHeight(float height) { SetLength(Axis::Vertical, height); }

  /// The box around it, in pixels.
  Bounds ScreenBounds() const { return object->Matrix().Box(area); }

  /// Brings the layout of the whole tree that it belongs to up to date now.
  void RebuildLayout();
  /// Says that what it asks for, or how it arranges its children, has changed.
  void MarkLayoutDirty();

  // For layouts, and the toolkit's own walks through the tree.

  /// Null for a root, and while it is not active.
  RectTransform* ParentRect() const { return parent.Get(); }
  /// The active ones. Good until the tree changes.
  std::span<RectTransform* const> ChildRects();
  const Parts& GetParts();
  /// What it asks of a layout. Heights are asked for only once its width is final.
  const Extent& Measure(Axis axis);
  /// Whether its size along the axis is stated, rather than left to a layout.
  bool IsFixed(Axis axis);
  /// Puts it there in its parent's space, in place of its anchor.
  void SetSlot(Axis axis, float start, float length);

  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;
  void OnChildrenChanged() override;

 private:
  friend class Widget;

  void OnPartsChanged();
  void Attach();
  void Detach();
  void Refresh();
  bool IsInLayout();
  Bounds AnchoredBox() const;
  Vec2 AnchorPoint() const;
  void Place();
  void Place(Axis axis);
  void Arrange(Axis axis, Found<GameObject>& resized);

  engine::Anchor anchor;
  Insets margin;
  Vec2 offset{0};
  Vec2 size{0};

  Bounds area{};
  std::optional<Bounds> slot;
  Vec2 placedAt{0};      // the object's local position, unless something else has moved it since
  Vec2 reportedSize{0};  // at the last RectResized
  std::optional<Extent> extents[2];
  bool dirty = true;  // its children have to be placed again

  Ref<RectTransform> parent;
  std::vector<RectTransform*> children;
  Parts parts;
  bool childrenStale = true;
  bool partsStale = true;
};

}  // namespace engine
