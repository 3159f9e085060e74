#pragma once

#include "bodies/liquids/blood_container.h"

namespace engine {
class AudioClip;
class Renderer;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// A tap in a line of conduits. It lets liquid, and the pressure that drives it, through only when it is more
/// than half open. Green toggles it, red opens and blue closes it.
class ValveBehaviour : public BloodContainer {
 public:
  /// 0 is closed, 1 open.
  float ValvePosition = 0;
  /// Whether the last turn was to open it.
  bool LastTarget = false;
  Asset<AudioClip> TurnSound;
  Ref<GameObject> ValveTransform;
  Ref<Renderer> DisplayRenderer;
  float TurnDuration = 0.25f;  // seconds
  float MinAngle = 0;          // degrees
  float MaxAngle = 90;
  /// From the progress of a turn to the position. It has to run from 0 at 0 to 1 at 1, or a turn never ends.
  Curve ValveTurnCurve = Curve::Linear(0, 0, 1, 1);
  Ref<PhysicalBehaviour> phys;

  Vec2 Limits() const override { return {0, 0.5f}; }
  bool AllowsOverflow() const override { return false; }
  bool AllowsTransfer() const override { return IsOpen(); }
  bool AllowPressureTransfer() const override { return AllowsTransfer(); }
  bool IsOpen() const { return ValvePosition > 0.5f; }

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnBeforeDraw() override;

  void Use(const ActivationPropagation& signal);
  void OpenValve();
  void CloseValve();
  void SetValveRotationToValue();

 private:
  void Turn(bool open);
  Routine Turning(bool open);

  RoutineHandle turning;
  float displayOffset = 0;
};

/// Passes pressure through when open, but never liquid.
class LiquidPressureValveBehaviour : public ValveBehaviour {
 public:
  bool AllowsTransfer() const override { return false; }
  bool AllowPressureTransfer() const override { return IsOpen(); }
};

}  // namespace game
