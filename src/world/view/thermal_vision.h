#pragma once

#include <array>
#include <cstdint>

#include "core/prelude.h"

namespace engine {
class Material;
class SpriteRenderer;
class Texture;
class WorldText;
}  // namespace engine

namespace game {

/// A false-colour picture of the temperature of bodies, lava and air over the view. A few times a second it
/// samples a square lattice of points under its overlay sprite, whose transform maps the unit square onto
/// the area, into a small texture of heat and opacity that the sprite's material colours.
class ThermalVisionBehaviour : public Component {
 public:
  static constexpr int ThermalVisionResolution = 64;  // texels a side
  static constexpr int ComponentsPerEntry = 2;        // heat, then opacity

  static inline Ref<ThermalVisionBehaviour> Instance;

  bool ThermalVisionEnabled = false;
  Ref<engine::SpriteRenderer> SpriteRenderer;
  /// Whose colliders show as bodies.
  LayerMask ToRead;
  float MinTemp = -273;  // degrees Celsius, shown as heat 0
  float MaxTemp = 1000;  // shown as heat 255
  /// Whenever it is switched, and once when it is set up.
  Event<> OnThermalVisionToggle;

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  void ToggleThermalVision();
  void StartThermalVision();
  void StopThermalVision();

  uint8_t CelsiusToData(float celsius) const;
  /// Clear at the ambient temperature, and `multiplier` opaque from 5 degrees away.
  static uint8_t GetAlphaFor(float celsius, float multiplier);
  void SetHeatAt(int texel, uint8_t heat) { data[texel * ComponentsPerEntry] = heat; }
  void SetAlphaAt(int texel, uint8_t alpha) { data[texel * ComponentsPerEntry + 1] = alpha; }
  /// Texel n is row n / 64 from the bottom, column n % 64.
  const auto& Data() const { return data; }

  /// Samples the lattice and uploads it.
  void Refresh();

 private:
  void SetupTexture();
  void Upload();

  Asset<Texture> tex;
  Asset<Material> materialInstance;
  float t = 0;  // real seconds since the last refresh
  std::array<uint8_t, ThermalVisionResolution * ThermalVisionResolution * ComponentsPerEntry> data{};
};

/// A label that follows the pointer and tells the temperature under it in the player's unit.
class ThermalVisionTempDisplayBehaviour : public Component {
 public:
  /// Whose colliders are read as bodies.
  LayerMask ToRead;
  Ref<engine::WorldText> Text;

  void OnFirstFrame() override;
  void OnFrame() override;

  /// Writes degrees Celsius in the player's unit, to a tenth; "+" marks the top of the scale.
  void SetText(float celsius);
};

/// Keeps its object shown only while thermal vision is on.
class ExistInThermalVision : public Component {
 public:
  void OnFirstFrame() override;
  void OnDestroy() override;

  void ThermalVisionToggled();
};

}  // namespace game
