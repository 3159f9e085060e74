/*
 * Samples the touches once a frame and derives the pinch and the long press from them. A touch
 * that lands on the interface sets `wasOverUI`, which silences the down and held tests and the
 * pinch until a finger lifts. The resets on lifting come last in the frame, after everything else
 * has used the old state.
 */
#include "frontend/mobile/mobile_input_system.h"

#include "core/global.h"
#include "engine/input/input.h"
#include "engine/reflect/describe.h"
#include "interaction/tools/tool_controller.h"

namespace game {
namespace {

constexpr float kLongPressTime = 0.2f;   // real seconds
constexpr float kStillMovement = 0.01f;  // pixels in a frame
constexpr float kZoomPerPixel = 0.03f;

// Position minus delta is where a finger was a frame ago. Fingers now 210 pixels apart that were
// 200 apart give 10, which `kZoomPerPixel` turns into a pinch of 0.3.
float Spread(const Touch& a, const Touch& b) {
  return Distance(a.position, b.position) - Distance(a.position - a.delta, b.position - b.delta);
}

}  // namespace

COMPONENT(MobileInputSystem) {
  type.Runtime(FIELDS(ScrollDelta, touchDown, touch, touchUp));
  // After the resize gizmo has seen whether a new touch is on one of its handles.
  type.Order(1);
}

void MobileInputSystem::OnFirstFrame() { toolControllerBehaviour = ToolControllerBehaviour::main; }

// Needs the controller that `OnFirstFrame` fetches; having no current tool counts as holding
// nothing.
bool MobileInputSystem::IsToolHoldingBody() const {
  const Ref<ToolBehaviour> tool = toolControllerBehaviour->CurrentTool;
  return tool && tool->ActiveSingleSelected;
}

void MobileInputSystem::OnFrame() {
  touchDown = CheckForTouchDown();
  touch = CheckForTouchHeld();
  touchUp = CheckForTouchUp();

  // `touchDown` was sampled before this, so it stays true for this frame, while a later
  // `CheckForTouchDown` already answers false.
  if (touchDown && Global::main->UILock()) wasOverUI = true;
  if (touch && !IsToolHoldingBody()) TrackLongPress();

  const std::span<const Touch> touches = input::Touches();
  const bool pinching = touches.size() == 2 && !wasOverUI && !IsToolHoldingBody();
  ScrollDelta = pinching ? Spread(touches[0], touches[1]) * kZoomPerPixel : 0;

  if (touchUp) {
    wasOverUI = false;
    lastMagnitude = 0;
    lastTouchTime = 0;
  }
}

bool MobileInputSystem::CheckForTouchDown() const {
  return !wasOverUI && !input::Touches().empty() && input::Touches()[0].phase == TouchPhase::Began;
}

bool MobileInputSystem::CheckForTouchHeld() const {
  if (wasOverUI || input::Touches().empty()) return false;
  const TouchPhase phase = input::Touches()[0].phase;
  return phase == TouchPhase::Stationary || phase == TouchPhase::Moved;
}

bool MobileInputSystem::CheckForTouchUp() const {
  const std::span<const Touch> touches = input::Touches();
  return (!touches.empty() && touches[0].IsOver()) || (touches.size() > 1 && touches[1].IsOver());
}

bool MobileInputSystem::CanActivateSelectionBox() const {
  return lastTouchTime > kLongPressTime && lastMagnitude < kStillMovement && input::Touches().size() == 1;
}

bool DoubleTap::Ended() {
  if (input::Touches().size() != 1 || !input::Touches()[0].IsOver()) return false;
  const bool isSecond = Time::PreciseRealNow() - clicktime <= clickdelay;
  // A second tap resets the clock so that a third starts a new pair: lifts at 10.0, 10.2 and 10.4
  // seconds give false, true, false.
  clicktime = isSecond ? -kInfinity : Time::PreciseRealNow();
  return isSecond;
}

bool MobileInputSystem::CanPan() const {
  const ToolControllerBehaviour& controller = *toolControllerBehaviour;
  return !CanActivateSelectionBox() && !controller.currentlyHovering && !IsToolHoldingBody() &&
         controller.CurrentTool && !controller.CurrentTool->UsesEmptyDrag();
}

void MobileInputSystem::TrackLongPress() {
  const std::span<const Touch> touches = input::Touches();
  const float moved = touches.size() > 1 ? kInfinity : Length(touches[0].delta);
  // An early move stores a magnitude that blocks the timer until a lift, so a finger that drags
  // and then rests never becomes a long press. Once the press is established, moving no longer
  // resets it, but a second finger does, because `CanActivateSelectionBox` wants exactly one
  // touch.
  if (moved > kStillMovement && !CanActivateSelectionBox()) {
    lastMagnitude = moved;
    lastTouchTime = 0;
  } else if (moved < kStillMovement && lastMagnitude < kStillMovement) {
    lastTouchTime += Time::RealDelta();
  }
}

}  // namespace game
