/*
 * Shows body temperatures as text for two devices, both switched by a Use message that flips
 * `Activated`. The contact one looks at its body in each physics step and rewrites its text when
 * the value has moved far enough. The infrared one, while on, traces its beam anew each frame,
 * keeps what the last hit reads in `reading`, then shows it. Values stay in Celsius up to the
 * moment they become text.
 */
#include "world/environment/devices/thermometers.h"

#include <fmt/format.h>

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/temperature.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text/world_text.h"
#include "frontend/settings/preferences.h"

namespace game {
namespace {

constexpr int kMaxBeamHits = 8;

TemperatureUnit PreferredUnit() { return UserPreferenceManager::Current().TemperatureUnit; }

}  // namespace

// ---- Contact thermometer

COMPONENT(ThermometerBehaviour) {
  type.Authored(FIELDS(Light, TextMesh, Phys));
  type.Saved(FIELDS(Activated, Min, Max));
  type.Receives<msg::Use>(&ThermometerBehaviour::Use);
}

// At 25 degrees this gives 77 in Fahrenheit and 298 in Kelvin. Celsius has no clamp here, since
// OnPhysicsStep has already held the value between `Min` and `Max`.
std::string ThermometerBehaviour::Format(float degrees, TemperatureUnit unit) {
  switch (unit) {
    case TemperatureUnit::Fahrenheit:
      return fmt::format("<mspace=0.27>{} 'F",
                         Clamp(RoundToInt(Utils::CelsiusToFahrenheit(degrees)), -999, 9999));
    case TemperatureUnit::Kelvin:
      return fmt::format("<mspace=0.27>{}  K", Clamp(RoundToInt(Utils::CelsiusToKelvin(degrees)), 0, 9999));
    default: return fmt::format("<mspace=0.27>{} 'C", RoundToInt(degrees));
  }
}

void ThermometerBehaviour::OnFirstFrame() { ShowDisplay(Activated); }
void ThermometerBehaviour::OnEnable() { ShowDisplay(Activated); }
// Leaves `Activated` as it was, so OnEnable brings back the state that the player chose.
void ThermometerBehaviour::OnDisable() { ShowDisplay(false); }

void ThermometerBehaviour::Use() {
  if (!enabled) return;
  Activated = !Activated;
  ShowDisplay(Activated);
}

void ThermometerBehaviour::ShowDisplay(bool shown) {
  if (TextMesh) TextMesh->enabled = shown;
  if (Light) Light->enabled = shown;
}

void ThermometerBehaviour::OnPhysicsStep() {
  if (!Phys || !TextMesh) return;
  const float shown = Clamp(Phys->Temperature, static_cast<float>(Min), static_cast<float>(Max));
  // Compares with the value last written, not the last step's, so a slow drift still adds up:
  // after 20.0, 20.3 is skipped and 20.5 is written. The lowest float as the start value makes the
  // first step write.
  if (std::abs(shown - lastShownTemp) <= tempCacheThreshold) return;
  lastShownTemp = shown;
  TextMesh->SetText(Format(shown, PreferredUnit()));
}

// ---- Infrared thermometer

COMPONENT(InfraredThermometer) {
  type.Saved(FIELDS(Activated));
  type.Authored(FIELDS(ValueText, UnitText, RayPoint, LayersToHit, LineRenderer));
  type.Receives<msg::Use>(&InfraredThermometer::Use);
}

void InfraredThermometer::OnFirstFrame() { UpdateActivation(); }

void InfraredThermometer::OnDisable() {
  // Unlike the contact thermometer, this one stays off when it is enabled again.
  Activated = false;
  UpdateActivation();
}

void InfraredThermometer::Use() {
  if (!enabled) return;
  Activated = !Activated;
  UpdateActivation();
}

void InfraredThermometer::UpdateActivation() {
  if (ValueText) ValueText->enabled = Activated;
  if (LineRenderer) LineRenderer->enabled = Activated;
  if (!Activated) reading.reset();
}

void InfraredThermometer::OnFrame() {
  if (!Activated) return;
  Measure();
  Show();
}

void InfraredThermometer::Measure() {
  const Vec2 start = RayPoint->Position();
  // A negative x scale mirrors the device, so the beam is turned round with it.
  const Vec2 direction = RayPoint->Right() * (object->WorldScale().x < 0 ? -1.f : 1.f);
  hits.clear();
  Utils::GetLaserEndPoint(start, direction, hits, LayersToHit, RangeInUnits, kMaxBeamHits);

  std::vector<Vec2>& beam = LineRenderer->positions;
  // Drops the bends of the last frame and keeps the start.
  beam.resize(1);
  beam[0] = start;
  reading.reset();
  if (hits.empty()) {
    beam.push_back(start + direction * RangeInUnits);
    return;
  }
  for (const Utils::LaserHit& hit : hits) beam.push_back(hit.point);
  // The beam ends at the last hit, so that one is read. A hit without a body leaves `reading`
  // empty, and the value goes blank.
  finalHit = hits.back();
  if (const PhysicalBehaviour* body = finalHit.physicalBehaviour.Get())
    reading = body->SimulateTemperature ? body->Temperature : PhysicalBehaviour::AmbientTemperature;
}

void InfraredThermometer::Show() {
  const TemperatureUnit unit = PreferredUnit();
  // The limits are in Celsius, so the clamp has to come before the conversion.
  if (ValueText)
    ValueText->SetText(
        reading ? fmt::format("{}", RoundToInt(Utils::CelsiusToPreference(Clamp(*reading, MinTemp, MaxTemp))))
                : "");
  if (UnitText) UnitText->SetText(Utils::GetTemperatureUnitSuffix(unit));
}

}  // namespace game
