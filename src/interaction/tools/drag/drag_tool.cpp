#include "interaction/tools/drag/drag_tool.h"

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/input/input.h"
#include "engine/physics/joint.h"
#include "engine/reflect/describe.h"
#include "interaction/input/input_system.h"
#include "interaction/selection/selection_controller.h"
#include "interaction/tools/drag/snapping.h"
#include "interaction/tools/input_gates.h"
#include "interaction/tools/user_activation.h"
#include "machines/signals/continuous_activation.h"

namespace game {
namespace {

constexpr float kDraggerMassRatio = 10;
constexpr float kIdleDraggerMass = 9500;
/// Force for each unit of offset and of strength.
constexpr float kStiffness = 60 * 1950 * Time::kStep;
/// Within this distance of the pointer the dragger brakes.
constexpr float kBrakingDistance = 1;
/// In slow motion the pull is up to this much stronger. More would carry the body past the pointer.
constexpr float kMostHaste = 3.5f;
constexpr float kGentleReach = 0.5f;

// Turning, in degrees and seconds.
constexpr float kTurnRate = 25;
constexpr float kFastTurnRate = 100;
constexpr float kTurnRateGrowth = 15;
constexpr float kFingerTurnGain = 20;
constexpr float kHoldingTorque = 1000;

}  // namespace

COMPONENT(DragTool) {}
COMPONENT(GentleDragTool) {}

bool DragTool::IsAnyParentSelected(Ref<PhysicalBehaviour> body) {
  for (Ref<GameObject> above = body->object->Parent(); above; above = above->Parent()) {
    const Ref<PhysicalBehaviour> ancestor = PhysicalBehaviour::Of(above);
    if (ancestor && SelectionController::Main->IsSelected(ancestor)) return true;
  }
  return false;
}

bool DragTool::IsUndraggableInSelection() {
  for (Ref<PhysicalBehaviour> body : SelectionController::Main->SelectedObjects())
    if (body && body->object->GetComponent<Undraggable>()) return true;
  return false;
}

float DragTool::KeyTurnRate() { return InputSystem::Held("fast") ? kFastTurnRate : kTurnRate; }

void DragTool::OnCreate() {
  ContinuousActivationBehaviour::Instance->OnContinuousUpdate.Add(this, [this] { SendContinuousUse(); });
}

void DragTool::OnPhysicsStep() {
  // The release is reported after the frame. One step on a dragger that no longer pulls would kill a throw.
  if (dragJoint && !InputSystem::Held("drag")) Detach();
}

void DragTool::OnFrame() {
  if (isActive && !IsWorldInputBlocked())
    clipboard.HandleKeys();
  else
    clipboard.CancelPaste();
}

void DragTool::OnToolChosen() {
  main = this;
  isActive = true;
}

void DragTool::OnToolUnchosen() {
  isActive = false;
  shouldSendContinuousUseMessage = false;
}

void DragTool::OnSelect() {
  if (!ActiveSingleSelected) return;
  const GameObject& pressed = *ActiveSingleSelected->object;
  pausedDrag.Begin(pressed);
  isCarrying = !pressed.GetComponentInChildren<Undraggable>();
  if (isCarrying) selectedRigidbody = ActiveSingleSelected->rigidbody;
}

void DragTool::OnHold() {
  shouldSendContinuousUseMessage = false;
  if (!ActiveSingleSelected || !selectedRigidbody) return;
  const GameObject& held = *ActiveSingleSelected->object;

  UpdateRotationSpeed();
  if (Global::main->Paused()) {
    Detach();
    pausedDrag.Update(held, rotationSpeed);
  } else {
    if (isCarrying && !dragJoint) Attach();
    pullTarget = IsSnapping() ? SnapToGrid(Global::main->MousePosition) : Global::main->MousePosition;
    lastHoldFrame = Time::FrameCount();
    pausedDrag.Begin(held);  // in case the player pauses without letting go
  }
  HandleSelectionKeys();
}

void DragTool::OnFixedHold() {
  if (!dragJoint || !ActiveSingleSelected || Global::main->Paused()) return;
  // Pulling once a step, rather than once a frame, feels the same at any frame rate.
  if (Time::FrameCount() - lastHoldFrame <= 1) MoveToMouse(pullTarget);
  if (Distance(Global::main->MousePosition, Rigidbody->Position()) < kBrakingDistance)
    Rigidbody->SetVelocity(Rigidbody->Velocity() * GetDragFunction());
  SteerRotation();
}

void DragTool::OnDeselect() {
  shouldSendContinuousUseMessage = false;
  isCarrying = false;
  Detach();
}

float DragTool::GetDraggerMassFunction() const { return selectedRigidbody->Mass() * kDraggerMassRatio; }

float DragTool::DragStrengthFunction() const { return Rigidbody->Mass(); }

Vec2 DragTool::PullFor(Vec2 offset) const { return offset * kStiffness * DragStrengthFunction(); }

void DragTool::MoveToMouse(Vec2 target) {
  // The hand moves in real time. The stronger pull needs less momentum to arrive without overshooting.
  const float haste = Min(1 / Time::Scale(), kMostHaste);
  if (haste > 1) Rigidbody->SetVelocity(Rigidbody->Velocity() / haste);
  Rigidbody->AddForce(PullFor(target - Rigidbody->Position()) * haste);
}

void GentleDragTool::MoveToMouse(Vec2 target) {
  Rigidbody->AddForce(PullFor(ClampLength(target - Rigidbody->Position(), kGentleReach)));
}

void DragTool::Attach() {
  // The body is drawn up to a step behind the solver, so the point that the player sees is not where it is.
  const GameObject& held = *ActiveSingleSelected->object;
  const Vec2 grip = Global::main->MousePosition - held.Position();
  Rigidbody->SetPosition(selectedRigidbody->WorldPoint(held.InverseTransformDirection(grip)));
  Rigidbody->SetVelocity({});
  Rigidbody->SetMass(GetDraggerMassFunction());
  Rigidbody->SetDrag(DraggerDamping());
  Rigidbody->SetAngularDrag(DraggerDamping());

  dragJoint = object->AddComponent<HingeJoint>();
  dragJoint->SetConnectedBody(selectedRigidbody);
  dragJoint->SetConnectedAnchor(held.InverseTransformVector(grip));
}

void DragTool::Detach() {
  if (!dragJoint) return;
  dragJoint->enabled = false;
  Destroy(std::exchange(dragJoint, nullptr));
  controlRotation = false;
  Rigidbody->SetMass(kIdleDraggerMass);
}

void DragTool::UpdateRotationSpeed() {
  const bool turning = InputSystem::Held("left") || InputSystem::Held("right");
  if (!turning || InputSystem::Down("left") || InputSystem::Down("right")) rotationSpeed = 1;
  if (turning) rotationSpeed += kTurnRateGrowth * Time::RealDelta();
}

void DragTool::SteerRotation() {
  std::optional<float> speed;
  if (InputSystem::Held("left")) speed = KeyTurnRate();
  if (InputSystem::Held("right")) speed = -KeyTurnRate();
  if (input::Touches().size() == 2) {
    const GameObject& held = *ActiveSingleSelected->object;
    const Vec2 finger = Global::main->TouchPosition(input::Touches()[1]);
    speed = SignedAngle(held.Right(), finger - held.Position()) * kFingerTurnGain;
  }

  if (controlRotation) dragJoint->SetMaxMotorTorque(kHoldingTorque);
  controlRotation |= speed.has_value();
  dragJoint->SetMotorSpeed(speed.value_or(0) * rotationSpeed);
  dragJoint->SetUseMotor(controlRotation);
}

void DragTool::HandleSelectionKeys() {
  if (InputSystem::Down("activateDirect"))
    for (Ref<PhysicalBehaviour> body : SelectionController::Main->LiveObjects()) ActivateByUser(*body);
  shouldSendContinuousUseMessage = InputSystem::Held("activateDirect");
  if (InputSystem::Held("delete")) SelectionController::Main->UserDeleteSelection();
}

void DragTool::SendContinuousUse() const {
  if (!shouldSendContinuousUseMessage) return;
  for (Ref<PhysicalBehaviour> body : SelectionController::Main->LiveObjects())
    ActivateContinuouslyByUser(*body);
}

}  // namespace game
