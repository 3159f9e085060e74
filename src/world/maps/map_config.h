#pragma once

#include <unordered_map>
#include <vector>

#include "core/prelude.h"
#include "engine/math/color.h"

namespace engine {
class AudioClip;
class AudioSource;
class Material;
class ScreenEffect;
}  // namespace engine

namespace game {

class BoundingBoxBehaviour;
class WeatherLightningBehaviour;

/// A map's weather, gravity, lights and air. The environment panel shows one row per field, in this order.
struct EnvironmentalSettings {
  bool Floodlights = true;
  bool Rain = false;
  bool Snow = false;
  bool Fog = false;
  /// World units per second squared, along the up axis.
  float Gravity = -9.81f;
  /// Percent, at each check of the sky.
  float Lightning_chance = 0;
  /// Degrees Celsius.
  float Ambient_temperature = 18;

  void CopyTo(EnvironmentalSettings& other) const { other = *this; }
  bool operator==(const EnvironmentalSettings&) const = default;
};

/// The environment of the map it is on: applies its settings to physics, lights, weather, the air and
/// foliage.
class MapConfig : public Component {
 public:
  struct AmbientSoundConfig {
    float Volume = 1;
    float Chance = 0.5f;  // per second
    std::vector<Asset<AudioClip>> Clips;
  };

  /// How far a weather overlay has faded in.
  struct OverlayState {
    Asset<engine::Material> Material;
    Ref<GameObject> Overlay;
    bool Target = false;
    float Visiblity = 0;
    Ref<ScreenEffect> OptionalPostProcessing;
    Ref<AudioSource> OptionalAudioSource;
  };

  /// The current map's. It outlives its map: test it.
  static inline Ref<MapConfig> Instance;

  bool OverrideAmbientSounds = false;
  AmbientSoundConfig Ambience;
  EnvironmentalSettings Settings;
  Asset<Prefab> SnowPrefab;
  Asset<Prefab> RainPrefab;
  Asset<Prefab> FogPrefab;
  Asset<Prefab> LightningCreatorPrefab;
  Ref<BoundingBoxBehaviour> Bounds;
  Ref<GameObject> SnowInstance;
  Ref<GameObject> RainInstance;
  Ref<GameObject> FogInstance;
  Ref<GameObject> LightningCreatorInstance;
  Color FoliageColour{0.58f, 0.48f, 0.29f, 1};
  float FoliageSwayIntensity = 0.01f;
  float FoliageSwaySpeed = 1;
  Ref<ScreenEffect> heatEffect;
  Ref<ScreenEffect> coldEffect;
  Asset<AudioClip> RainLoop;
  Ref<WeatherLightningBehaviour> lightning;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  void Reinitialise();
  /// Makes the record the current one. Ignored while the map is inactive.
  void ApplySettings(const EnvironmentalSettings& settings);
  void SetGravity(const EnvironmentalSettings& settings);
  void SetFloodLights(const EnvironmentalSettings& settings);

  /// Weights of the two screen tints at a temperature in degrees Celsius.
  static float HeatTintWeight(float temperature);
  static float ColdTintWeight(float temperature);

  const OverlayState* FindOverlay(Ref<GameObject> overlay) const;

 private:
  Ref<GameObject> MakeOverlay(const Asset<Prefab>& prefab, bool isRain);
  void FadeOverlay(OverlayState& state, float fraction);

  std::unordered_map<Ref<GameObject>, OverlayState> overlayTarget;
  std::vector<Ref<GameObject>> overlayOrder;
};

}  // namespace game
