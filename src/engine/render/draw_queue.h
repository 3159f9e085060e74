#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/view.h"
#include "engine/scene/layer.h"

namespace engine {

class Renderer;
class Sortable;
class SortingGroup;
class SpriteMask;

/// Turns the renderers in a view into a draw list. A service.
class DrawQueue {
 public:
  /// The list is good until the next call.
  const DrawList& Fill(const View& view, LayerMask layers);

 private:
  /// A renderer or a group. Sorting puts the members of each group side by side.
  struct Entry {
    // The order of drawing in two words, compared as numbers: the group's number (as far as it fits),
    // layer and order; then the ranks of the shader and the texture, and the age.
    uint64_t high;
    uint64_t low;
    Renderer* renderer;  // null for a group
    uint32_t container;  // the number of its group; 0 for none
    uint32_t number;     // of a group
  };
  struct Mask {
    int scope;  // the instance id of its group; 0 for none
    const SpriteMask* mask;
  };

  void Enter(const Sortable& sortable, uint16_t shaderRank, uint16_t textureRank, Renderer* renderer,
             uint32_t number);
  void SortByKey();
  uint32_t NumberOf(const SortingGroup* group);
  void DrawMembers(uint32_t container);
  void DrawMasked(Renderer& renderer);
  std::span<const Mask> MasksFor(const Renderer& renderer);

  DrawList list;
  View view;
  std::vector<Entry> entries;
  std::vector<Entry> spare;  // for sorting
  std::vector<Mask> masks;
  uint32_t filling = 0;
  uint32_t groupCount = 0;
};

}  // namespace engine
