#include "engine/render/stage.h"

#include <algorithm>

#include "engine/base/prefetch.h"
#include "engine/render/camera.h"
#include "engine/render/post_processing.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

/// How many renderers ahead of the one being tested its object is fetched.
constexpr size_t kRenderersAhead = 8;

}  // namespace

void Stage::Add(Renderer& renderer) {
  renderer.stageIndex = static_cast<uint32_t>(renderers.size());
  renderers.push_back(&renderer);
}

void Stage::Remove(Renderer& renderer) {
  renderers[renderer.stageIndex] = renderers.back();
  renderers.back()->stageIndex = renderer.stageIndex;
  renderers.pop_back();
  renderer.stageIndex = Renderer::kOffStage;
  if (renderer.visible) departed.push_back(renderer);
}

std::span<const ScreenEffect* const> Stage::ActiveEffects() {
  activeEffects.clear();
  for (const ScreenEffect* effect : effects) {
    if (effect->weight > 0 && effect->material && effect->material->shader) activeEffects.push_back(effect);
  }
  std::ranges::sort(activeEffects, {}, [](const ScreenEffect* effect) {
    return std::pair(effect->order, effect->InstanceId());
  });
  return activeEffects;
}

Bounds Stage::BoundsOf(const Renderer& renderer) {
  Bounds bounds{Vec2(kInfinity), Vec2(-kInfinity)};
  Guarded(&renderer, "WorldBounds", [&] { bounds = renderer.WorldBounds(); });
  return bounds;
}

int Stage::SeenBy(const Renderer& renderer) const {
  const Layer layer = renderer.layer;
  const Bounds bounds = BoundsOf(renderer);
  int cameras = 0;
  for (const Sight& sight : sights) cameras += sight.layers.Has(layer) && sight.bounds.Intersects(bounds);
  return cameras;
}

void Stage::UpdateVisibility() {
  sights.clear();
  for (const Camera* camera : cameras) sights.push_back({camera->CurrentView().bounds, camera->cullingMask});

  // The messages wait until the end, since their handlers may add and remove renderers.
  changed.clear();
  const auto update = [this](Renderer& renderer, int cameras) {
    renderer.seenBy = static_cast<uint8_t>(std::min(cameras, 255));
    const bool seen = cameras > 0;
    if (seen == renderer.visible) return;
    renderer.visible = seen;
    changed.push_back(renderer);
  };
  for (const Ref<Renderer> renderer : departed) {
    if (renderer && renderer->stageIndex == Renderer::kOffStage) update(*renderer, 0);
  }
  departed.clear();
  // A crowd's renderers do not fit the caches. Each test reads the renderer (its first lines hold what the
  // common kinds make their bounds of), then the world pose in its object's first two lines: ask for the
  // renderer a few turns before its object is asked for, and for that a few turns before the test.
  for (size_t i = 0, count = renderers.size(); i < count; ++i) {
    if (i + 2 * kRenderersAhead < count) PrefetchLines(renderers[i + 2 * kRenderersAhead], 4);
    if (i + kRenderersAhead < count) PrefetchLines(renderers[i + kRenderersAhead]->object, 2);
    update(*renderers[i], SeenBy(*renderers[i]));
  }

  for (const Ref<Renderer> renderer : changed) {
    if (!renderer) continue;
    if (renderer->visible) {
      renderer->object->Send<msg::BecameVisible>();
    } else {
      renderer->object->Send<msg::BecameInvisible>();
    }
  }
}

}  // namespace engine
