/*
 * Sorts bodies by a packed cell key, so that Collect can find a cell by binary search and walk its
 * run of entries. The result is a snapshot: bodies that move keep their old cell until the next
 * Rebuild.
 */
#include "core/hub/neighbour_index.h"

#include <algorithm>

#include "core/physical/physical_behaviour.h"

namespace game {
namespace {

uint64_t KeyOf(Vec2i cell) {
  // Going through uint32_t keeps a negative y from spilling into the upper half: (1, -1) gives
  // 0x00000001FFFFFFFF.
  return uint64_t{static_cast<uint32_t>(cell.x)} << 32 | static_cast<uint32_t>(cell.y);
}

bool IsInPlay(Ref<PhysicalBehaviour> body) { return body && !body->isDisintegrated; }

}  // namespace

Vec2i NeighbourIndex::GetChunkAt(Vec2 position) {
  // Rounding centres the cells on multiples of 1.5 units: x = 1 gives 0.67, thus cell 1.
  return {RoundToInt(position.x * InverseChunkSize), RoundToInt(position.y * InverseChunkSize)};
}

Vec2i NeighbourIndex::GetChunkNear(Vec2 position, float radius) {
  return GetChunkAt(position + Random::InsideUnitCircle() * (radius * 0.5f));
}

Vec2i NeighbourIndex::GetChunkOf(const PhysicalBehaviour& body) {
  // Halved here and again in GetChunkNear: an ObjectArea of 4 scatters the point by up to 1 unit.
  return GetChunkNear(body.object->Position(), body.ObjectArea * 0.5f);
}

void NeighbourIndex::Rebuild(std::span<const Ref<PhysicalBehaviour>> bodies) {
  entries.clear();
  for (Ref<PhysicalBehaviour> body : bodies)
    if (IsInPlay(body))
      entries.push_back({KeyOf(GetChunkOf(*body)), static_cast<uint32_t>(entries.size()), body});
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    // std::sort is not stable, so order breaks ties.
    return std::tie(a.cell, a.order) < std::tie(b.cell, b.order);
  });
}

void NeighbourIndex::Collect(Vec2i cell, Bodies& found, const PhysicalBehaviour* except) const {
  const uint64_t key = KeyOf(cell);
  auto entry =
      std::partition_point(entries.begin(), entries.end(), [&](const Entry& e) { return e.cell < key; });
  // Room counts the entries visited, including those skipped.
  for (int room = maxChunkCapacity; room > 0 && entry != entries.end() && entry->cell == key; --room, ++entry)
    if (IsInPlay(entry->body) && entry->body != except) found.push_back(entry->body);
}

}  // namespace game
