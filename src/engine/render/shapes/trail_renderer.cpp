#include "engine/render/shapes/trail_renderer.h"

#include "engine/reflect/describe.h"
#include "engine/render/shapes/enclosing.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

constexpr int kAfterGameCode = 100;

}  // namespace

COMPONENT(TrailRenderer) {
  type.Order(kAfterGameCode);
  type.Authored(FIELDS(lifetime, minDistance, emitting, destroyWhenFaded));
  type.Operations(METHODS(Clear));
}

void TrailRenderer::Clear() {
  path.clear();
  ages.clear();
  lastPosition = object->Position();
  SetEmpty(true);
}

void TrailRenderer::OnEnable() {
  Clear();
  RibbonRenderer::OnEnable();
}

void TrailRenderer::OnAfterFrame() {
  for (float& age : ages) age += Time::Delta();
  if (emitting && object->Position() != lastPosition) Extend();
  lastPosition = object->Position();
  Shorten();
  SetEmpty(path.empty());
  if (destroyWhenFaded && path.empty()) Destroy(object);
}

void TrailRenderer::Extend() {
  if (path.empty()) {
    path.push_back(lastPosition);
    ages.push_back(Time::Delta());
  }
  // The newest point follows the object until it is far enough from the one before to be left.
  if (path.size() < 2 || Distance(path[0], path[1]) >= minDistance) {
    path.emplace(path.begin());
    ages.emplace(ages.begin());
  }
  path[0] = object->Position();
  ages[0] = 0;
}

void TrailRenderer::Shorten() {
  while (path.size() > 1 && ages[ages.size() - 2] >= lifetime) {
    path.pop_back();
    ages.pop_back();
  }
  if (path.size() < 2) return Clear();

  // The end slides along the last segment, so that it does not vanish all at once.
  const size_t last = path.size() - 1;
  if (ages[last] <= lifetime) return;
  path[last] = Lerp(path[last - 1], path[last], InverseLerp(ages[last - 1], ages[last], lifetime));
  ages[last] = lifetime;
}

Bounds TrailRenderer::WorldBounds() const { return Enclosing(path).Grown(Reach()); }

void TrailRenderer::Draw(DrawList& list, const View& view) { DrawRibbon(path, false, list, view); }

}  // namespace engine
