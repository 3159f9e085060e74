#pragma once

#include "engine/ui/layout/layout.h"

namespace engine {

/// Puts the children into equal cells, row by row from the top left.
class GridLayout : public Layout {
 public:
  Vec2 CellSize() const { return cellSize; }
  void SetCellSize(Vec2 value) { ChangeLayout(cellSize, value); }
  Vec2 Spacing() const { return spacing; }
  void SetSpacing(Vec2 value) { ChangeLayout(spacing, value); }
  /// 0 for as many as fit.
  int Columns() const { return columns; }
  void SetColumns(int value) { ChangeLayout(columns, value); }
  /// Whether the cells are scaled, keeping their shape, so that the columns fill the width.
  bool Stretch() const { return stretch; }
  void SetStretch(bool value) { ChangeLayout(stretch, value); }
  /// Whether stretched cells keep their shape. When not, they only widen, as a row of buttons does.
  bool KeepShape() const { return keepShape; }
  void SetKeepShape(bool value) { ChangeLayout(keepShape, value); }
  /// Whether the rows are evened out: of as many columns as fit, only as many as the fewest rows need, so
  /// that nine wrap as five and four rather than eight and one.
  bool Even() const { return even; }
  void SetEven(bool value) { ChangeLayout(even, value); }

  Extent Measure(Axis axis) override;
  void Arrange(Axis axis) override;

 private:
  /// The grid at the present width.
  struct Cells {
    int columns;
    Vec2 size;
    Vec2 total;
  };

  Cells Divide();

  Vec2 cellSize{100};
  Vec2 spacing{0};
  int columns = 0;
  bool stretch = false;
  bool keepShape = true;
  bool even = false;
};

}  // namespace engine
