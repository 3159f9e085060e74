#include "interaction/tools/drag/paused_drag.h"

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/geometry.h"
#include "core/utils/numbers.h"
#include "engine/input/input.h"
#include "interaction/input/input_system.h"
#include "interaction/selection/selection_controller.h"
#include "interaction/tools/drag/drag_tool.h"
#include "interaction/tools/drag/snapping.h"

namespace game {
namespace {

constexpr float kStartDelay = 0.025f;  // real seconds, so that a click does not nudge anything
constexpr float kAngleStep = 15;       // degrees

}  // namespace

void PausedDrag::Begin(const GameObject& held) {
  *this = {};
  lastPointer = Global::main->MousePosition;
  currentRotation = held.Rotation();
}

void PausedDrag::Update(const GameObject& held, float rotationSpeed) {
  const Vec2 pointer = Global::main->MousePosition;
  const bool hasStarted = holdTimer >= kStartDelay;
  const Vec2 shift = hasStarted ? Translation(held) : Vec2{};
  const float turn = Turn(held, TurnRate(held, rotationSpeed) * Time::RealDelta());
  holdTimer += Time::RealDelta();
  lastPointer = pointer;
  wasSnapping = IsSnapping();
  if (shift == Vec2{} && turn == 0) return;

  for (Ref<PhysicalBehaviour> body : SelectionController::Main->SelectedObjects()) {
    if (!body || DragTool::IsAnyParentSelected(body) || body->object->GetComponent<Undraggable>()) continue;
    GameObject& moved = *body->object;
    moved.SetPosition(Utils::Rotate(moved.Position() + shift, turn, pointer));
    moved.SetRotation(moved.Rotation() + turn);
  }
}

Vec2 PausedDrag::Translation(const GameObject& held) const {
  const Vec2 pointer = Global::main->MousePosition;
  if (!IsSnapping()) return pointer - lastPointer;
  return SnapToGrid(held.Position()) - held.Position() + SnapToGrid(pointer) - SnapToGrid(lastPointer);
}

/// In degrees per second: from the turn keys, and from a second finger that circles the body.
float PausedDrag::TurnRate(const GameObject& held, float rotationSpeed) {
  float turning = static_cast<float>(InputSystem::Held("left") - InputSystem::Held("right"));

  const std::optional<Vec2> before = std::exchange(secondTouchPosition, std::nullopt);
  if (input::Touches().size() == 2) {
    secondTouchPosition = Global::main->TouchPosition(input::Touches()[1]);
    if (before)
      turning +=
          SignedAngle(*before - held.Position(), *secondTouchPosition - held.Position()) * rotationSpeed;
  }
  return turning * DragTool::KeyTurnRate() * rotationSpeed;
}

/// How far the selection turns for a `step` of input. While snapping, input adds up until it is a whole step.
float PausedDrag::Turn(const GameObject& held, float step) {
  if (IsSnapping() && !wasSnapping) {
    currentRotation = Utils::Snap(held.Rotation(), kAngleStep);
    return DeltaAngle(held.Rotation(), currentRotation);
  }
  const float snap = IsSnapping() ? kAngleStep : 0;
  const float before = std::exchange(currentRotation, currentRotation + WrapAngle(step));
  return DeltaAngle(Utils::Snap(before, snap), Utils::Snap(currentRotation, snap));
}

}  // namespace game
