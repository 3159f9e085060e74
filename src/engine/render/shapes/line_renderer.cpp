/*
 * Draws a band through the points by handing them to DrawRibbon in world space, turning them from
 * the object's space first where needed.
 */
#include "engine/render/shapes/line_renderer.h"

#include "engine/base/service.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/enclosing.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// One buffer for all line renderers, refilled at each Draw, so that its memory is reused.
struct Scratch {
  std::vector<Vec2> path;
};

}  // namespace

COMPONENT(LineRenderer) { type.Authored(FIELDS(positions, worldSpace, loop)); }

Bounds LineRenderer::WorldBounds() const {
  const Bounds box = Enclosing(positions);
  // Grown after the transform, so the reach is in world units and the object's scale does not
  // change it.
  return (worldSpace ? box : object->Matrix().Box(box)).Grown(Reach());
}

void LineRenderer::Draw(DrawList& list, const View& view) {
  if (worldSpace) return DrawRibbon(positions, loop, list, view);
  std::vector<Vec2>& path = Service<Scratch>().path;
  path.clear();
  for (const Vec2& position : positions) path.push_back(object->TransformPoint(position));
  DrawRibbon(path, loop, list, view);
}

}  // namespace engine
