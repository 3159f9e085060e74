#include "engine/render/draw_queue.h"

#include <algorithm>
#include <array>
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

/// Groups whose numbers fit above the layer in an entry's first word. Beyond them, a slower comparison.
constexpr uint32_t kGroupsInKey = 1u << 24;
/// Below this many entries a comparison sort is quicker than a radix sort.
constexpr size_t kFewEntries = 256;
/// How many entries ahead of the one being drawn its renderer's object is fetched.
constexpr ptrdiff_t kFetchAhead = 8;

// Flipping the sign bits makes signed numbers compare as unsigned ones.
uint64_t Unsigned(int8_t value) { return static_cast<uint8_t>(value) ^ 0x80u; }
uint64_t Unsigned(int32_t value) { return static_cast<uint32_t>(value) ^ 0x80000000u; }

/// The start of an object: its place and cached world pose.
void Prefetch(const GameObject* object) {
  __builtin_prefetch(object);
  __builtin_prefetch(reinterpret_cast<const char*>(object) + 64);
}

int ScopeOf(const SortingGroup* group) { return group ? group->InstanceId() : 0; }

/// Orders elements by one member, against a bare key on either side, as `std::equal_range` asks.
template <auto kMember>
struct ByMember {
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return KeyOf(a) < KeyOf(b);
  }

 private:
  template <class T>
  static auto KeyOf(const T& value) {
    if constexpr (requires { value.*kMember; })
      return value.*kMember;
    else
      return value;
  }
};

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
    const Material* material = renderer->DrawnMaterial();
    Enter(*renderer, material && material->shader ? material->shader->Rank() : 0,
          material && material->texture ? material->texture->Rank() : 0, renderer, 0);
  }
  if (groupCount < kGroupsInKey) {
    SortByKey();
  } else {
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      return std::tie(a.container, a.high, a.low) < std::tie(b.container, b.high, b.low);
    });
  }
  DrawMembers(0);
  return list;
}

// Radix sorting, a byte at a time from the lowest, passes over a scene's worth of renderers a few times where
// a comparison sort would take a dozen unpredictable steps for each one. Bytes in which all keys agree, most
// of them in a scene, are skipped.
void DrawQueue::SortByKey() {
  if (entries.size() < kFewEntries) {
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      return std::tie(a.high, a.low) < std::tie(b.high, b.low);
    });
    return;
  }

  constexpr int kDigits = 16;
  const auto digit = [](const Entry& entry, int place) {
    const uint64_t word = place < 8 ? entry.low : entry.high;
    return static_cast<uint8_t>(word >> (place % 8 * 8));
  };
  std::array<std::array<uint32_t, 256>, kDigits> counts{};
  for (const Entry& entry : entries)
    for (int place = 0; place < kDigits; ++place) ++counts[place][digit(entry, place)];

  spare.resize(entries.size());
  for (int place = 0; place < kDigits; ++place) {
    std::array<uint32_t, 256>& starts = counts[place];
    if (std::ranges::find(starts, entries.size()) != starts.end()) continue;
    uint32_t next = 0;
    for (uint32_t& start : starts) next += std::exchange(start, next);
    for (const Entry& entry : entries) spare[starts[digit(entry, place)]++] = entry;
    entries.swap(spare);
  }
}

void DrawQueue::Enter(const Sortable& sortable, uint16_t shaderRank, uint16_t textureRank, Renderer* renderer,
                      uint32_t number) {
  const uint32_t container = NumberOf(sortable.Group());
  const uint64_t high = static_cast<uint64_t>(container % kGroupsInKey) << 40 |
                        Unsigned(static_cast<int8_t>(sortable.sortingLayer)) << 32 |
                        Unsigned(sortable.sortingOrder);
  const uint64_t low =
      uint64_t{shaderRank} << 48 | uint64_t{textureRank} << 32 | Unsigned(sortable.InstanceId());
  entries.push_back({high, low, renderer, container, number});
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
  const auto [first, last] =
      std::equal_range(entries.begin(), entries.end(), container, ByMember<&Entry::container>{});
  for (auto at = first; at != last; ++at) {
    // Drawing order is not the order in memory: ask early for the transform that a renderer will read.
    if (last - at > kFetchAhead)
      if (const Renderer* later = at[kFetchAhead].renderer) Prefetch(later->object);
    const Entry& entry = *at;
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
    const auto [first, last] =
        std::equal_range(masks.begin(), masks.end(), ScopeOf(group), ByMember<&Mask::scope>{});
    if (first != last || !group) return {first, last};
  }
}

}  // namespace engine
