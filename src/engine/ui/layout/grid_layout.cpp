/*
 * Works out the columns, cell size and total size of the grid in Divide, which both the height
 * measurement and the arranging use, so that they agree. Divide depends on the present width, so
 * the width has to be settled before the height is measured or the children are placed.
 */
#include "engine/ui/layout/grid_layout.h"

#include "engine/reflect/describe.h"

namespace engine {
namespace {

/// So that rounding does not cost a column that fits exactly.
constexpr float kWidthTolerance = 0.01f;

// Three cells of 100 with gaps of 10 span 320, as the last has no gap after it.
float Span(int count, float cell, float gap) { return count > 0 ? count * (cell + gap) - gap : 0; }

}  // namespace

COMPONENT(GridLayout) { type.Authored(ACCESSORS(CellSize, Spacing, Columns, Stretch, KeepShape, Even)); }

GridLayout::Cells GridLayout::Divide() {
  int count = 0;
  ForEachChild([&](RectTransform&) { ++count; });

  const float width = Room().Size().x;
  // The added gap makes up for the one that the last column lacks: 320 wide gives 330 / 110 = 3
  // columns.
  const int fitting = FloorToInt((width + spacing.x + kWidthTolerance) / Max(cellSize.x + spacing.x, 1));
  Cells cells{.columns = columns > 0 ? columns : Max(fitting, 1), .size = cellSize};
  // Fixed columns are evened out too. Without children, fewestRows would be 0 and the division
  // would fail.
  if (even && count > 0) {
    const int fewestRows = (count + cells.columns - 1) / cells.columns;
    cells.columns = (count + fewestRows - 1) / fewestRows;
  }
  if (stretch && cellSize.x > 0) {
    // Three columns with gaps of 10 in a width of 350 become 110 wide each.
    const float wide = Max((width + spacing.x) / cells.columns - spacing.x, 0);
    cells.size = keepShape ? cellSize * (wide / cellSize.x) : Vec2(wide, cellSize.y);
  }

  const int rows = (count + cells.columns - 1) / cells.columns;
  cells.total = {Span(cells.columns, cells.size.x, spacing.x), Span(rows, cells.size.y, spacing.y)};
  return cells;
}

Extent GridLayout::Measure(Axis axis) {
  const Vec2 sides = Padding().Total();
  if (axis == Axis::Horizontal) {
    // The width is not known yet, so an automatic grid asks for a single column.
    const float width = sides.x + Span(Max(columns, 1), cellSize.x, spacing.x);
    return {stretch ? sides.x : width, width};
  }
  const float height = sides.y + Divide().total.y;
  return {height, height};
}

void GridLayout::Arrange(Axis axis) {
  const Cells cells = Divide();
  const Vec2 pitch = cells.size + spacing;
  const float start = AlignedStart(axis, Along(cells.total, axis));
  int index = 0;
  ForEachChild([&](RectTransform& child) {
    const int column = index % cells.columns;
    const int row = index++ / cells.columns;
    // Heights run upwards, so the first row is the highest: two rows of 50 with a gap of 10 start
    // at 60 and 0.
    const Vec2 corner{column * pitch.x, cells.total.y - cells.size.y - row * pitch.y};
    child.SetSlot(axis, start + Along(corner, axis), Along(cells.size, axis));
  });
}

}  // namespace engine
