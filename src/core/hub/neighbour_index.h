#pragma once

#include <span>
#include <vector>

#include "core/prelude.h"

namespace game {

class PhysicalBehaviour;

/// Bodies filed by the square cell that they are in. It is rough on purpose: a body is filed under one
/// random point near its position, so that over time it meets the neighbours on all its sides.
class NeighbourIndex {
 public:
  /// Cells to a world unit.
  static constexpr float InverseChunkSize = 0.6666667f;
  /// Further bodies in a cell are left out.
  static constexpr int maxChunkCapacity = 128;

  /// It is a copy, so it can be walked while the scene changes.
  using Bodies = SmallVector<Ref<PhysicalBehaviour>, maxChunkCapacity>;

  static Vec2i GetChunkAt(Vec2 position);
  /// The cell of a random point within half of `radius`.
  static Vec2i GetChunkNear(Vec2 position, float radius);
  static Vec2i GetChunkOf(const PhysicalBehaviour& body);

  void Rebuild(std::span<const Ref<PhysicalBehaviour>> bodies);
  /// Appends those of a cell that are still in play, in the order they were filed.
  void Collect(Vec2i cell, Bodies& found, const PhysicalBehaviour* except = nullptr) const;

 private:
  struct Entry {
    uint64_t cell;
    uint32_t order;
    Ref<PhysicalBehaviour> body;
  };

  std::vector<Entry> entries;  // sorted by cell
};

}  // namespace game
