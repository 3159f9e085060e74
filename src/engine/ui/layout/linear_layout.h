#pragma once

#include "engine/ui/layout/layout.h"

namespace engine {

/// Puts the children one after the other. Each gets the length it prefers, and the flexible ones share what
/// is left; when room is short they all give way, down to their minimum.
class LinearLayout : public Layout {
 public:
  float Spacing() const { return spacing; }
  void SetSpacing(float value) { ChangeLayout(spacing, value); }
  /// Whether the children that have no size of their own fill the layout from side to side.
  bool Stretch() const { return stretch; }
  void SetStretch(bool value) { ChangeLayout(stretch, value); }

  Extent Measure(Axis axis) override;
  void Arrange(Axis axis) override;

 protected:
  explicit LinearLayout(Axis direction) : direction(direction) {}

 private:
  Extent MeasureChildren(Axis axis);
  void ArrangeAlong();
  void ArrangeAcross(Axis axis);

  Axis direction;
  float spacing = 0;
  bool stretch = true;
};

/// From left to right.
class RowLayout : public LinearLayout {
 public:
  RowLayout() : LinearLayout(Axis::Horizontal) {}
};

/// From top to bottom.
class ColumnLayout : public LinearLayout {
 public:
  ColumnLayout() : LinearLayout(Axis::Vertical) {}
};

}  // namespace engine
