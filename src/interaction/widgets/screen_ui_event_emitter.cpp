/*
 * Lets objects in the world act as controls by testing the pointer against their colliders after
 * each frame. All emitters stand in one shared list from creation to destruction, and each looks
 * there for another that still holds the pointer before it takes it. Where several overlap, the
 * one that has the pointer keeps it until the pointer leaves its colliders or it is disabled.
 */
#include "interaction/widgets/screen_ui_event_emitter.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "interaction/input/input_system.h"

namespace game {
namespace {

struct Emitters {
  std::vector<const ScreenUIEventEmitter*> live;
};

}  // namespace

COMPONENT(ScreenUIEventEmitter) {
  type.Authored(FIELDS(MouseDownControlCode, IncludeChildren, OnMouseEnter, OnMouseExit, OnMouseDown));
  type.Runtime(FIELDS(IsMouseInside, IsBeingDragged));
}

bool ScreenUIEventEmitter::IsAny(const std::function<bool(const ScreenUIEventEmitter&)>& test) {
  return std::ranges::any_of(Service<Emitters>().live, [&](auto* emitter) { return test(*emitter); });
}

bool ScreenUIEventEmitter::IsMouseOverAny() {
  return IsAny([](const ScreenUIEventEmitter& emitter) { return emitter.IsMouseInside; });
}

void ScreenUIEventEmitter::OnCreate() {
  Service<Emitters>().live.push_back(this);
  colliders =
      IncludeChildren ? object->GetComponentsInChildren<Collider>() : object->GetComponents<Collider>();
}

// The list holds plain pointers, so an emitter that stayed in it would be called after its end.
void ScreenUIEventEmitter::OnDestroy() { std::erase(Service<Emitters>().live, this); }

void ScreenUIEventEmitter::OnDisable() {
  IsBeingDragged = false;
  // Raised only if the pointer was inside, so that an enter already raised gets its exit and a
  // disabled emitter no longer blocks the others.
  if (std::exchange(IsMouseInside, false)) OnMouseExit();
}

bool ScreenUIEventEmitter::ContainsPointer() const {
  const Vec2 point = Camera::Main()->ScreenToWorld(input::PointerPosition());
  return std::ranges::any_of(colliders, [&](Ref<Collider> shape) { return shape && shape->Contains(point); });
}

void ScreenUIEventEmitter::OnAfterFrame() {
  // The old value is kept for the comparison below, and the flag is cleared so that the search
  // does not find this emitter itself and deny it the pointer.
  const bool wasInside = std::exchange(IsMouseInside, false);
  // One that the pointer has just left holds it no longer, so a finger that lands on the next element at once
  // presses it.
  IsMouseInside = ContainsPointer() && !IsAny([](const ScreenUIEventEmitter& other) {
                    return other.IsMouseInside && other.ContainsPointer();
                  });
  if (IsMouseInside != wasInside) (wasInside ? OnMouseExit : OnMouseEnter)();

  if (IsMouseInside && InputSystem::Down(MouseDownControlCode)) {
    // Set before the event, so that listeners see the drag as begun. It lasts until the control is
    // released, even if the pointer leaves the colliders meanwhile.
    IsBeingDragged = true;
    OnMouseDown();
  }
  if (IsBeingDragged && InputSystem::Up(MouseDownControlCode)) IsBeingDragged = false;
}

}  // namespace game
