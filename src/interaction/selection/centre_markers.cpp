/*
 * Places markers at the centre of the selected objects, weighted by mass or taken from the box
 * around their sprites. After each frame the selection decides whether the marker is visible, and
 * GetPosition decides where it stands. References that are no longer valid are skipped throughout.
 */
#include "interaction/selection/centre_markers.h"

#include <algorithm>

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/numbers.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "interaction/selection/selection_controller.h"

namespace game {

COMPONENT(CenterOfGravity) { type.Authored(FIELDS(Renderer, SizeMultiplier)); }
COMPONENT(CenterOfBounds) {}

void CenterOfGravity::OnAfterFrame() {
  const auto& bodies = SelectionController::Main->SelectedObjects();
  Renderer->enabled =
      std::any_of(bodies.begin(), bodies.end(), [](auto body) { return static_cast<bool>(body); });
  if (Renderer->enabled) object->SetPosition(GetPosition(bodies));
  // Scaling with the camera's view size keeps the marker equally large on screen at any zoom.
  object->SetLocalScale(Vec2(Global::main->camera->orthographicSize * SizeMultiplier));
}

Vec2 CenterOfGravity::GetPosition(std::span<const Ref<PhysicalBehaviour>> bodies) const {
  Vec2 moment{};
  float mass = 0;
  for (Ref<PhysicalBehaviour> body : bodies) {
    if (!body) continue;
    const Rigidbody& rigidbody = *body->rigidbody;
    // From the object's pose rather than the solver's, so that the marker moves as smoothly as the sprite.
    Vec2 centre = body->object->Position();
    if (rigidbody.IsDynamic()) centre += body->object->TransformDirection(rigidbody.CentreOfMass());
    // Masses 1 at x = 0 and 3 at x = 4 give a moment of 12 and a mass of 4, so the centre is at x
    // = 3.
    moment += centre * rigidbody.Mass();
    mass += rigidbody.Mass();
  }
  // With no mass at all this divides zero by zero, and the fallback turns the NaN into 0.
  return Utils::NaNFallback(moment / mass, 0);
}

Vec2 CenterOfBounds::GetPosition(std::span<const Ref<PhysicalBehaviour>> bodies) const {
  return SpriteBoundsOf(bodies).Centre();
}

Bounds SpriteBoundsOf(std::span<const Ref<PhysicalBehaviour>> bodies) {
  // Starts without a value because a default box would pull the result towards itself. That
  // default is returned only when no body has a sprite.
  std::optional<Bounds> all;
  for (Ref<PhysicalBehaviour> body : bodies) {
    if (!body || !body->spriteRenderer) continue;
    const Bounds bounds = body->spriteRenderer->WorldBounds();
    if (all)
      all->Encapsulate(bounds);
    else
      all = bounds;
  }
  return all.value_or(Bounds{});
}

}  // namespace game
