/*
 * Places a pin at a single press, without a drag. It looks for up to two bodies under the pointer,
 * adds the pin to the first and gives it the second, if there is one. Derived tools vary the
 * strength, the sound and the sprite.
 */
#include "interaction/connections/tools/pin_tools.h"

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/queries.h"
#include "engine/reflect/describe.h"
#include "interaction/connections/pin.h"
#include "interaction/connections/tools/connection_tool.h"
#include "interaction/input/input_system.h"
#include "interaction/tools/input_gates.h"
#include "state/optout.h"

namespace game {
namespace {

constexpr int kMostCollidersSearched = 8;

std::pair<Ref<PhysicalBehaviour>, Ref<PhysicalBehaviour>> FirstTwoBodiesAt(Vec2 point) {
  Ref<PhysicalBehaviour> first;
  for (Ref<Collider> collider : physics::OverlapPoint(point, QueryFilter().AtMost(kMostCollidersSearched))) {
    const Ref<PhysicalBehaviour> body = collider->object->GetComponent<PhysicalBehaviour>();
    // A body can have several colliders at the point, and must not be pinned to itself: hits on A,
    // A and B give A and B.
    if (!body || body == first || collider->object->GetComponent<Optout>()) continue;
    if (first) return {first, body};
    first = body;
  }
  return {first, nullptr};
}

}  // namespace

COMPONENT(PinTool) {}
COMPONENT(WoodPinTool) {}

void PinTool::OnSelect() {
  if (IsWorldInputBlocked()) return;
  const auto [body, other] = FirstTwoBodiesAt(Global::main->MousePosition);
  if (!body) return;
  const Vec2 point =
      InputSystem::Held("snapToCenter") ? body->GetWorldCenterOfMass() : Global::main->MousePosition;
  CreatePin(body->object->InverseTransformPoint(point), *body, other);
}

void PinTool::CreatePin(Vec2 localAnchor, PhysicalBehaviour& body, Ref<PhysicalBehaviour> other) {
  const Ref<PinBehaviour> pin = body.object->AddComponent<PinBehaviour>();
  RegisterPlacedConnection(pin, "pin", AttachSounds());
  // The pin builds its joint and sprite on its first frame, so what is set from here on,
  // OnPinCreation included, still reaches them.
  pin->LocalAnchor = localAnchor;
  pin->Other = other;
  pin->BreakingThreshold = GetBreakingThreshold();
  // Remembers that there was a second body, so that losing it later can be told from a pin to the
  // world.
  pin->UsedToHaveConnectedBody = pin->AttachedToWall();
  OnPinCreation(*pin);
}

void WoodPinTool::OnPinCreation(PinBehaviour& pin) { pin.PinSpritePath = "Sprites/WoodPin"; }

}  // namespace game
