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
};

}  // namespace engine
