/*
 * Hands the object's local scale to its sprite's shader values before drawing, and only when it
 * has changed.
 */
#include "interaction/selection/resizable_slice.h"

#include "core/physical/physical_behaviour.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {

const Symbol kObjectScale("_ObjectScale");

}  // namespace

COMPONENT(ResizableSliceBehaviour) {}

void ResizableSliceBehaviour::OnFirstFrame() { body = object->GetComponent<PhysicalBehaviour>(); }

void ResizableSliceBehaviour::OnBeforeDraw() {
  const Vec2 scale = object->LocalScale();
  if (scale == shownScale) return;
  shownScale = scale;
  // A mirrored body has a negative scale; {-2, 1} is sent as {2, 1}.
  body->spriteRenderer->values.SetVector(kObjectScale, Abs(scale));
}

}  // namespace game
