#pragma once

// Devices that show a temperature in the unit that the player chose.

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/prelude.h"
#include "core/utils/lasers.h"
#include "engine/scene/layer.h"

namespace engine {
class LineRenderer;
class SpriteRenderer;
class WorldText;
}  // namespace engine

namespace game {

class PhysicalBehaviour;
enum class TemperatureUnit;

/// Shows the temperature of the body that it touches, which is usually its own.
class ThermometerBehaviour : public Component {
 public:
  static constexpr float tempCacheThreshold = 0.45f;  // degrees Celsius

  Ref<SpriteRenderer> Light;
  Ref<WorldText> TextMesh;
  Ref<PhysicalBehaviour> Phys;
  bool Activated = true;
  /// Degrees Celsius that it can show.
  int Min = -999;
  int Max = 9999;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnEnable() override;
  void OnDisable() override;
  void Use();

  /// What the display says at `degrees` Celsius.
  static std::string Format(float degrees, TemperatureUnit unit);

 private:
  void ShowDisplay(bool shown);

  float lastShownTemp = std::numeric_limits<float>::lowest();
};

/// Reads the temperature of whatever its beam falls on, across mirrors.
class InfraredThermometer : public Component {
 public:
  static constexpr float RangeInMeters = 7;
  static constexpr float RangeInUnits = 8.495455f;
  static constexpr float MinTemp = -273;
  static constexpr float MaxTemp = 9999;

  bool Activated = false;
  Ref<WorldText> ValueText;
  Ref<WorldText> UnitText;
  /// The beam starts here and runs along its right.
  Ref<GameObject> RayPoint;
  LayerMask LayersToHit;
  Ref<engine::LineRenderer> LineRenderer;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisable() override;
  void Use();

  /// Degrees Celsius, or none while it reads nothing.
  std::optional<float> Reading() const { return reading; }

 private:
  void UpdateActivation();
  void Measure();
  void Show();

  Utils::LaserHit finalHit;
  std::optional<float> reading;
  /// Shared by all, and cleared before each use.
  static inline std::vector<Utils::LaserHit> hits;
};

}  // namespace game
