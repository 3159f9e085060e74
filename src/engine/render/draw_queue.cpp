#include "engine/render/draw_queue.h"

#include <algorithm>
#include <tuple>

#include "engine/base/service.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/stage.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

/// Screen pixels beyond the view in which a renderer is still drawn, for soft edges and outlines.
constexpr float kViewMargin = 8;

uint64_t PlaceOf(const Sortable& sortable, uint16_t shaderRank) {
  // Flipping the sign bits makes signed numbers compare as unsigned ones.
  const uint64_t layer = static_cast<uint8_t>(sortable.sortingLayer) ^ 0x80u;
  const uint64_t order = static_cast<uint32_t>(sortable.sortingOrder) ^ 0x80000000u;
  return layer << 48 | order << 16 | shaderRank;
}

int ScopeOf(const SortingGroup* group) { return group ? group->InstanceId() : 0; }

}  // namespace

const DrawList& DrawQueue::Fill(const View& seen, LayerMask layers) {
  view = seen;
  ++filling;
  groupCount = 0;
  entries.clear();
  masks.clear();
  list.Clear();

  const Bounds reach = view.bounds.Grown(kViewMargin / view.pixelsPerUnit);
  for (Renderer* renderer : Service<Stage>().Renderers()) {
    if (!layers.Has(renderer->object->GetLayer())) continue;
    // What was just found visible is not measured again: to draw it in vain does no harm.
    if (!renderer->IsVisible() && !reach.Intersects(Stage::BoundsOf(*renderer))) continue;
    const Material* material = renderer->material.Get();
    Enter(*renderer, material && material->shader ? material->shader->Rank() : 0,
          material && material->texture ? material->texture->Rank() : 0, renderer, 0);
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return std::tie(a.container, a.place, a.texture, a.age) <
           std::tie(b.container, b.place, b.texture, b.age);
  });
  DrawMembers(0);
  return list;
}

void DrawQueue::Enter(const Sortable& sortable, uint16_t shaderRank, uint16_t textureRank, Renderer* renderer,
                      uint32_t number) {
  const uint32_t container = NumberOf(sortable.Group());
  entries.push_back(
      {PlaceOf(sortable, shaderRank), textureRank, container, sortable.InstanceId(), renderer, number});
}

uint32_t DrawQueue::NumberOf(const SortingGroup* group) {
  if (!group) return 0;
  if (group->queueFilling != filling) {
    group->queueFilling = filling;
    group->queueNumber = ++groupCount;
    Enter(*group, 0, 0, nullptr, group->queueNumber);
  }
  return group->queueNumber;
}

void DrawQueue::DrawMembers(uint32_t container) {
  for (const Entry& entry : std::ranges::equal_range(entries, container, {}, &Entry::container)) {
    if (!entry.renderer) {
      DrawMembers(entry.number);
    } else if (entry.renderer->masked) {
      DrawMasked(*entry.renderer);
    } else {
      Guarded(entry.renderer, "Draw", [&] { entry.renderer->Draw(list, view); });
    }
  }
}

// The shader does the masking, one mask at a time, so that it breaks no batch and has smooth edges.
void DrawQueue::DrawMasked(Renderer& renderer) {
  const Bounds bounds = Stage::BoundsOf(renderer);
  for (const auto [scope, mask] : MasksFor(renderer)) {
    if (scope == 0 && mask->sortingLayer != renderer.sortingLayer) continue;
    const Affine& matrix = mask->object->Matrix();
    if (!mask->sprite || !matrix.Box(mask->sprite->LocalBounds()).Intersects(bounds)) continue;
    Guarded(&renderer, "Draw", [&, mask = mask] {
      list.SetClip(*mask->sprite, matrix, mask->alphaCutoff);
      renderer.Draw(list, view);
    });
  }
  list.ClearClip();
}

std::span<const DrawQueue::Mask> DrawQueue::MasksFor(const Renderer& renderer) {
  if (masks.empty()) {
    for (const SpriteMask* mask : Service<Stage>().masks) masks.push_back({ScopeOf(mask->Group()), mask});
    std::ranges::sort(masks, {}, &Mask::scope);
  }
  for (const SortingGroup* group = renderer.Group();; group = group->Group()) {
    const auto found = std::ranges::equal_range(masks, ScopeOf(group), {}, &Mask::scope);
    if (!found.empty() || !group) return found;
  }
}

}  // namespace engine
