#pragma once

#include "core/prelude.h"

namespace game {

class ToolControllerBehaviour;

/// Tells the second of two quick taps by one finger: a touch that lifts within `clickdelay` of the last one
/// that lifted, unless that one was itself a second tap. Ask it once a frame, since it counts the taps.
class DoubleTap {
 public:
  bool Ended();

  float clickdelay = 0.3f;  // real seconds

 private:
  double clicktime = -kInfinity;  // real time of the last single tap
};

/// Reads gestures from the touches, for the camera and the tools. The held left mouse button counts as a
/// finger, so all but the pinch work with a mouse too.
class MobileInputSystem final : public Component {
 public:
  static inline Ref<MobileInputSystem> main;

  /// This frame's pinch; positive while the fingers spread.
  float ScrollDelta = 0;
  /// What the three touch tests said at the start of this frame.
  bool touchDown = false;
  bool touch = false;
  bool touchUp = false;

  void OnCreate() override { main = this; }
  void OnFirstFrame() override;
  void OnFrame() override;

  /// Of the first finger, unless it came down on the interface.
  bool CheckForTouchDown() const;
  bool CheckForTouchHeld() const;
  /// Of the first or the second finger.
  bool CheckForTouchUp() const;
  /// The long press: one finger has rested where it came down. It stays true when the finger moves on.
  bool CanActivateSelectionBox() const;
  /// A finger on empty space that the current tool has no use for.
  bool PanDown() const { return CheckForTouchDown() && CanPan(); }
  bool PanHeld() const { return CheckForTouchHeld() && CanPan(); }
  /// Whether a second tap has just ended. It counts the taps, so call it once a frame.
  bool DoubleClick() { return doubleTap.Ended(); }

 private:
  bool CanPan() const;
  bool IsToolHoldingBody() const;
  void TrackLongPress();

  Ref<ToolControllerBehaviour> toolControllerBehaviour;

  float lastMagnitude = 0;  // pixels that the finger went when it last moved
  float lastTouchTime = 0;  // real seconds for which it has rested
  bool wasOverUI = false;
  DoubleTap doubleTap;
};

}  // namespace game
