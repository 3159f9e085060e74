#pragma once

#include "engine/ui/widget.h"

namespace engine {

/// The base of the components that place their object's children, whose own anchors and offsets then
/// count for nothing. An object has at most one.
class Layout : public Widget {
 public:
  const Insets& Padding() const { return padding; }
  void SetPadding(const Insets& value) { ChangeLayout(padding, value); }
  /// Where the children go when they leave room.
  Alignment Align() const { return align; }
  void SetAlign(Alignment value) { ChangeLayout(align, value); }

  /// False for a child that has asked to be left alone.
  static bool Arranges(RectTransform& child);

  /// The room that the children need, with the padding.
  virtual Extent Measure(Axis axis) = 0;
  /// Gives each child its slot. The rectangle's own length along the axis is final.
  virtual void Arrange(Axis axis) = 0;

 protected:
  /// The rectangle less the padding.
  Bounds Room() const { return padding.Shrink(Rect().Area()); }
  /// Where something of that length starts (left or bottom) when it is aligned in the room.
  float AlignedStart(Axis axis, float length) const;

  template <class Visit>
  void ForEachChild(Visit&& visit) {
    for (RectTransform* child : Rect().ChildRects()) {
      if (Arranges(*child)) visit(*child);
    }
  }

 private:
  Insets padding;
  Alignment align = Alignment::TopLeft;
};

}  // namespace engine
