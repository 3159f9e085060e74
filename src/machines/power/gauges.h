#pragma once

#include <string>

#include "core/prelude.h"

namespace game {

class DamagableMachineryBehaviour;
class PhysicalBehaviour;

/// A dial whose needle swings on a damped spring towards what it measures, over a scale of labels that it
/// writes itself. A broken gauge falls back to 0.
class GaugeBehaviour : public Component {
 public:
  static constexpr int kLeastLabels = 2;
  static constexpr int kMostLabels = 100;

  /// One scale label, with a `WorldText`.
  Asset<Prefab> GaugeLabelPrefab;
  Ref<GameObject> Arm;
  /// The labels are placed around it.
  Ref<GameObject> GaugeCenter;
  /// Degrees of the needle at 0 and at 1.
  float MinAngle = 162.105f;
  float MaxAngle = -162.105f;
  float GaugeRadius = 0.1571429f;
  /// Of the labels inwards from the rim.
  float LabelOffset = 0.02f;
  /// From 2 to 100.
  int LabelCount = 5;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  /// The needle's place, 0..1.
  virtual float GetProgress() const = 0;
  /// The label at that place of the scale.
  virtual std::string GetDisplayValueFor(float position) const = 0;

 protected:
  /// Rounded to tens, halves to even.
  static std::string Tens(float value);

 private:
  void CreateLabels();
  void SetArm(float position);

  Ref<DamagableMachineryBehaviour> damagableMachinery;
  float armVel = 0;
  float armPos = 0;
};

/// Shows its body's charge, on a scale that is finer near 0.
class PowerGaugeBehaviour : public GaugeBehaviour {
 public:
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  float MaxChargeDisplay = 500;

  float GetProgress() const override;
  std::string GetDisplayValueFor(float position) const override;
  /// Of a share of the greatest charge; the scale is drawn with it.
  static float ChargeFunction(float share) { return std::sqrt(share); }
};

/// Whatever its face says, it reads its body's charge, just as the power gauge does.
class PressureGaugeBehaviour final : public PowerGaugeBehaviour {};

/// Shows its body's temperature in degrees Celsius.
class TemperatureGaugeBehaviour final : public GaugeBehaviour {
 public:
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  float MaxTemperatureDisplay = 2000;

  float GetProgress() const override;
  std::string GetDisplayValueFor(float position) const override;
  static float TempFunction(float share) { return share; }
};

}  // namespace game
