/*
 * Builds a map's weather objects and pushes one settings record into gravity, lights, lightning,
 * temperature and foliage. Reinitialise does the building, on the first frame or on request, and
 * then calls ApplySettings. That call gives each weather overlay only a target, and OnFrame fades
 * the overlays towards it. The overlays must exist before the settings are applied, because their
 * targets are looked up in overlayTarget by object.
 */
#include "world/maps/map_config.h"

#include <cmath>

#include "core/behaviours/random_sounds.h"
#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/reflect/describe.h"
#include "engine/render/post_processing.h"
#include "engine/render/renderer.h"
#include "frontend/settings/setting_marks.h"
#include "world/environment/water.h"
#include "world/maps/map_light.h"
#include "world/maps/weather_lightning.h"
#include "world/view/camera_control.h"

namespace game {
namespace {

const Symbol kDensity("_Density");
const Symbol kLeafTint("_LeafTint");
const Symbol kSwayIntensity("_SwayIntensity");
const Symbol kSwaySpeed("_SwaySpeed");

/// The share of the distance to its target that an overlay keeps each second.
constexpr float kOverlayRemainPerSecond = 0.3f;
/// The ambient sound is heard over the corners of the bounds too.
constexpr float kAmbientRadiusFactor = 1.41421f;
/// Map lights are told a change by this many steps of their order later.
constexpr int kFloodlightDelayFactor = 4;

// Gives the first effect whose object carries the tag, on inactive objects too, or null when none
// does; ApplySettings tests for null before it sets a weight.
Ref<ScreenEffect> TintTagged(std::string_view tag) {
  for (const Ref<ScreenEffect> effect : FindComponents<ScreenEffect>(Search::IncludeInactive)) {
    if (effect->object->Tag() == tag) return effect;
  }
  return nullptr;
}

}  // namespace

STRUCT(EnvironmentalSettings) {
  type.Saved(FIELDS(Floodlights, Rain, Snow, Fog, Gravity, Lightning_chance, Ambient_temperature));
  type.Mark("Floodlights", TooltipAttribute{"Should the floodlights be turned on?"});
  type.Mark("Rain", TooltipAttribute{"Toggle cosmetic rain"});
  type.Mark("Snow", TooltipAttribute{"Toggle cosmetic snow"});
  type.Mark("Fog", TooltipAttribute{"Toggle cosmetic fog"});
  type.Mark("Gravity", TooltipAttribute{"Change the gravity"});
  type.Mark("Gravity", RangeAttribute{-200, 200});
  type.Mark("Lightning_chance",
            TooltipAttribute{"Change the chance the artificial sky generates a lightning bolt"});
  type.Mark("Lightning_chance", RangeAttribute{0, 100});
  type.Mark("Ambient_temperature", TooltipAttribute{"Change the ambient temperature"});
  type.Mark("Ambient_temperature", RangeAttribute{-100, 9000});
  type.Mark("Ambient_temperature", TemperatureSettingAttribute{});
}

STRUCT(MapConfig::AmbientSoundConfig) { type.Authored(FIELDS(Volume, Chance, Clips)); }

COMPONENT(MapConfig) {
  type.Authored(FIELDS(OverrideAmbientSounds, Ambience, Settings, SnowPrefab, RainPrefab, FogPrefab,
                       LightningCreatorPrefab, FoliageColour, FoliageSwayIntensity, FoliageSwaySpeed,
                       RainLoop));
  type.Runtime(FIELDS(Bounds, SnowInstance, RainInstance, FogInstance, LightningCreatorInstance, heatEffect,
                      coldEffect, lightning));
  type.Operations(METHODS(Reinitialise));
}

void MapConfig::OnCreate() { Bounds = object->GetComponent<BoundingBoxBehaviour>(); }

void MapConfig::OnFirstFrame() { Reinitialise(); }

void MapConfig::Reinitialise() {
  Bounds = object->GetComponent<BoundingBoxBehaviour>();
  StopAllRoutines();
  // Run again, it starts the weather afresh rather than beside what it made before.
  for (const Ref<GameObject> made : {SnowInstance, RainInstance, FogInstance, LightningCreatorInstance})
    if (made) Destroy(made);
  // Both containers refer to the overlays just destroyed, and MakeOverlay fills them again below.
  overlayTarget.clear();
  overlayOrder.clear();
  lightning = nullptr;
  const engine::Bounds box = Bounds ? Bounds->BoundingBox : engine::Bounds{};
  const Vec2 centre = box.Centre(), extents = box.Extents();

  SnowInstance = MakeOverlay(SnowPrefab, false);
  RainInstance = MakeOverlay(RainPrefab, true);
  FogInstance = MakeOverlay(FogPrefab, false);

  if (LightningCreatorPrefab) {
    // It is placed at the upper left corner of the box: centre (10, 5) with extents (50, 20) gives
    // (-40, 25), and Width becomes 100, the whole width of the box.
    LightningCreatorInstance =
        Instantiate(LightningCreatorPrefab, centre + Vec2{-extents.x, extents.y}, 0, object);
    lightning = LightningCreatorInstance->GetComponent<WeatherLightningBehaviour>();
    if (lightning) {
      lightning->Width = 2 * extents.x;
      lightning->Chance = Settings.Lightning_chance;
    }
  }

  if (const Ref<GameObject> parent = object->Parent()) {
    if (const auto ambience = parent->GetComponent<PlayAudioAtRandom>()) {
      ambience->PositionCenter = centre;
      // Extents of 50 and 20 give a radius of about 70.7, while the corners lie about 53.9 from
      // the centre.
      ambience->Radius = Max(extents.x, extents.y) * kAmbientRadiusFactor;
      // Without the override the parent keeps its own chance, clips and volume, and only the place
      // and radius follow this map.
      if (OverrideAmbientSounds) {
        ambience->ChancePerSecond = Ambience.Chance;
        ambience->Clips = Ambience.Clips;
        if (ambience->AudioSource) ambience->AudioSource->volume = Ambience.Volume;
      }
    }
  }

  heatEffect = TintTagged("HeatEffect");
  coldEffect = TintTagged("ColdEffect");
  // The record is compared with itself here, so SetFloodLights sees no change and leaves the
  // lights alone.
  ApplySettings(Settings);
  Instance = this;
}

// Returns null without a prefab, and ApplySettings skips such an overlay. A new overlay starts
// hidden, with visibility 0 and its target off, until the settings turn it on.
Ref<GameObject> MapConfig::MakeOverlay(const Asset<Prefab>& prefab, bool isRain) {
  if (!prefab) return nullptr;
  const engine::Bounds box = Bounds ? Bounds->BoundingBox : engine::Bounds{};
  const Ref<GameObject> overlay = Instantiate(prefab, box.Centre(), 0, object);
  // Dividing by the object's own scale cancels it: a box 100 wide under an object of scale 2 gets
  // a local scale of 50. The small floor keeps a scale of zero from dividing.
  overlay->SetLocalScale(box.Size() / Max(object->WorldScale(), Vec2{1e-6f, 1e-6f}));
  overlay->SetActive(false);
  OverlayState state{.Overlay = overlay};
  // The overlay has just been switched off, so these searches must include inactive objects to
  // find its parts.
  if (const auto renderer = overlay->GetComponentInChildren<Renderer>(Search::IncludeInactive))
    state.Material = renderer->material;
  state.OptionalPostProcessing = overlay->GetComponentInChildren<ScreenEffect>(Search::IncludeInactive);
  state.OptionalAudioSource = overlay->GetComponentInChildren<AudioSource>(Search::IncludeInactive);
  if (isRain && state.OptionalAudioSource) state.OptionalAudioSource->clip = RainLoop;
  overlayTarget[overlay] = state;
  // The list gives OnFrame a fixed order of overlays, which the unordered map does not.
  overlayOrder.push_back(overlay);
  return overlay;
}

void MapConfig::OnFrame() {
  // The power makes the fade independent of the frame rate: one frame of a second keeps 0.3 of the
  // distance, and two frames of half a second keep about 0.548 each, again 0.3 together.
  const float fraction = Clamp01(1 - std::pow(kOverlayRemainPerSecond, Time::Delta()));
  for (const Ref<GameObject>& overlay : overlayOrder) {
    const auto found = overlayTarget.find(overlay);
    if (found != overlayTarget.end() && overlay) FadeOverlay(found->second, fraction);
  }
}

void MapConfig::FadeOverlay(OverlayState& state, float fraction) {
  const float target = state.Target ? 1.f : 0.f;
  state.Visiblity += (target - state.Visiblity) * fraction;
  // The fade slows as it nears 0, so an overlay counts as gone from 0.01 down.
  const bool shown = state.Visiblity > 0.01f;
  if (state.Overlay->IsActiveSelf() != shown) state.Overlay->SetActive(shown);
  // A settled overlay is no longer written to. The active state must be set before this return,
  // since a single long frame can carry the visibility past both limits, as from 0.02 to below
  // 0.005.
  if (std::abs(state.Visiblity - target) <= 0.005f) return;
  if (state.Material) state.Material->values.SetFloat(kDensity, state.Visiblity);
  // Squaring makes the screen effect lag behind the density: half visible, it has a weight of
  // 0.25.
  if (state.OptionalPostProcessing) state.OptionalPostProcessing->weight = state.Visiblity * state.Visiblity;
  if (state.OptionalAudioSource) state.OptionalAudioSource->volume = state.Visiblity;
}

// Gives null for an object that is not an overlay of this map. Reinitialise clears the map, so
// don't keep the pointer across that call.
const MapConfig::OverlayState* MapConfig::FindOverlay(Ref<GameObject> overlay) const {
  const auto found = overlayTarget.find(overlay);
  return found == overlayTarget.end() ? nullptr : &found->second;
}

float MapConfig::HeatTintWeight(float temperature) {
  // Zero up to 23 degrees and full from 1000. The root makes the tint rise early: 267.25 degrees
  // is a quarter of the way and already gives 0.5.
  const float weight = std::sqrt(Clamp01((temperature - 23) / (1000 - 23)));
  return std::isnan(weight) ? 0 : weight;
}

// Zero from 10 degrees up, 0.5 at -10 and full from -30 down. Between 10 and 23 degrees neither
// tint shows.
float MapConfig::ColdTintWeight(float temperature) { return Clamp01((10 - temperature) / 40); }

void MapConfig::ApplySettings(const EnvironmentalSettings& settings) {
  if (!object->IsActive()) return;
  SetGravity(settings);
  SetFloodLights(settings);

  // Only the target changes here; OnFrame does the fading, so a switch halfway through a fade
  // turns back from the visibility reached.
  auto target = [this](const Ref<GameObject>& overlay, bool on) {
    if (!overlay) return;
    const auto found = overlayTarget.find(overlay);
    if (found != overlayTarget.end()) found->second.Target = on;
  };
  target(SnowInstance, settings.Snow);
  target(RainInstance, settings.Rain);
  target(FogInstance, settings.Fog);

  if (lightning) lightning->Chance = settings.Lightning_chance;

  const float temperature = settings.Ambient_temperature;
  PhysicalBehaviour::AmbientTemperature = temperature;
  if (heatEffect) heatEffect->weight = HeatTintWeight(temperature);
  if (coldEffect) coldEffect->weight = ColdTintWeight(temperature);

  // Stored after SetFloodLights has run, because that method detects a change by comparing the new
  // record with the old one.
  Settings = settings;

  // A copy: a body that boils away may leave the list.
  const std::vector<Ref<WaterBehaviour>> waters = WaterBehaviour::waters();
  for (const Ref<WaterBehaviour> water : waters)
    if (water) water->UpdateTemperatureState();

  const Ref<Global> hub = Global::main;
  // These materials belong to the hub rather than the map, so each map that applies its settings
  // overwrites the values left there. The particle foliage takes the tint alone.
  if (hub && hub->GlobalFoliageMaterial) {
    if (hub->GlobalParticleFoliageMaterial)
      hub->GlobalParticleFoliageMaterial->values.SetColor(kLeafTint, FoliageColour);
    ShaderValues& foliage = hub->GlobalFoliageMaterial->values;
    foliage.SetColor(kLeafTint, FoliageColour);
    foliage.SetFloat(kSwayIntensity, FoliageSwayIntensity);
    foliage.SetFloat(kSwaySpeed, FoliageSwaySpeed);
  }
}

void MapConfig::SetGravity(const EnvironmentalSettings& settings) {
  // Setting the gravity wakes every body, so that resting ones feel the change.
  physics::SetGravity(Vec2{0, settings.Gravity});
}

void MapConfig::SetFloodLights(const EnvironmentalSettings& settings) {
  // Lights are told only of a change, so applying the same record again does not restart their
  // delays.
  if (Settings.Floodlights == settings.Floodlights) return;
  for (const Ref<MapLightBehaviour> light : FindComponents<MapLightBehaviour>()) {
    if (settings.Floodlights) {
      // With an interval of 0.7 seconds, a light of order 2 waits 0.7 × (2 + 4) = 4.2 seconds, and
      // up to a tenth longer when switching on.
      light->Activate(kFloodlightDelayFactor);
    } else {
      light->Deactivate(kFloodlightDelayFactor);
    }
  }
}

}  // namespace game
