#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace game {

/// A value together with what it was one step before.
template <class T>
struct Prev {
  T Current{};
  T Previous{};
};

/// A fixed rectangle of cells kept row after row: cell (x, y) is at x + y × width.
template <class T>
class Grid {
 public:
  /// One cell of a walk over the grid.
  struct Cell {
    int X;
    int Y;
    const T& Value;
  };

  int Width = 0;
  int Height = 0;
  std::vector<T> Flat;

  Grid(int width, int height) : Width(width), Height(height), Flat(Area(width, height)) {}
  Grid(int width, int height, std::vector<T> cells) : Width(width), Height(height), Flat(std::move(cells)) {
    if (Flat.size() != Area(width, height))
      throw std::invalid_argument("Given array is not of size width * height");
  }

  const T& Get(int x, int y) const { return Flat[GetIndexFrom(x, y)]; }
  T& Get(int x, int y) { return Flat[GetIndexFrom(x, y)]; }
  void Set(int x, int y, T value) { Flat[GetIndexFrom(x, y)] = std::move(value); }

  /// False and the default value for a cell outside.
  std::pair<bool, T> TryGet(int x, int y) const {
    if (!Inside(x, y)) return {false, T{}};
    return {true, Flat[IndexFromCoordinates(x, y, Width)]};
  }

  bool Inside(int x, int y) const { return x >= 0 && x < Width && y >= 0 && y < Height; }

  /// Raises a range error for a cell outside, naming x before y.
  size_t GetIndexFrom(int x, int y) const {
    if (x < 0 || x >= Width)
      throw std::out_of_range(fmt::format("X ({}) is out of range (0, {})", x, Width - 1));
    if (y < 0 || y >= Height)
      throw std::out_of_range(fmt::format("Y ({}) is out of range (0, {})", y, Height - 1));
    return IndexFromCoordinates(x, y, Width);
  }

  std::pair<int, int> GetCoordinatesFromIndex(size_t index) const {
    if (index >= Flat.size())
      throw std::out_of_range(fmt::format("Index ({}) is out of range ({})", index, Flat.size()));
    return GetCoordinatesFromIndex(index, Width);
  }

  static size_t IndexFromCoordinates(int x, int y, int width) {
    return static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width);
  }
  static std::pair<int, int> GetCoordinatesFromIndex(size_t index, int width) {
    return {static_cast<int>(index % width), static_cast<int>(index / width)};
  }
  static const T& GetAt(const std::vector<T>& cells, int width, int x, int y) {
    return cells[IndexFromCoordinates(x, y, width)];
  }
  static void SetAt(std::vector<T>& cells, int width, int x, int y, T value) {
    cells[IndexFromCoordinates(x, y, width)] = std::move(value);
  }

  /// Calls `visit` with every cell, column by column: x in the outer loop, y in the inner.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (int x = 0; x < Width; x++)
      for (int y = 0; y < Height; y++) visit(Cell{x, y, Flat[IndexFromCoordinates(x, y, Width)]});
  }

  /// Whether every cell of `block`, laid with its corner at (left, top), lies inside and matches.
  bool BlockEquals(const Grid& block, int top, int left) const {
    bool equal = true;
    block.ForEach([&](const Cell& cell) {
      if (!equal) return;
      const int x = left + cell.X;
      const int y = top + cell.Y;
      equal = Inside(x, y) && Flat[IndexFromCoordinates(x, y, Width)] == cell.Value;
    });
    return equal;
  }

  /// Copies `block` in with its corner at (left, top). A cell outside raises the range error, after
  /// the cells before it in the walk were written.
  void WriteBlock(const Grid& block, int top, int left) {
    block.ForEach([&](const Cell& cell) { Set(left + cell.X, top + cell.Y, cell.Value); });
  }

 private:
  static size_t Area(int width, int height) {
    if (width < 0 || height < 0) throw std::invalid_argument("A grid's size cannot be negative");
    return static_cast<size_t>(width) * static_cast<size_t>(height);
  }
};

}  // namespace game
