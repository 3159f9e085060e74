/*
 * Moves a body's temperature towards a target by a share of the gap in each physics step, in one
 * direction only, while switched on and whole. Use messages flip the switch and a context menu
 * button sets the target. The glow follows the body's temperature and not the switch, so it can
 * outlast switching off. Values are held in Celsius, and only the dialog converts to and from the
 * player's unit.
 */
#include "world/environment/devices/heating_element.h"

#include <fmt/format.h>

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/dialogs.h"
#include "core/utils/temperature.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/type_of.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/localization/localized_format.h"
#include "frontend/settings/preferences.h"
#include "interaction/context_menu/context_menu_options.h"
#include "machines/damage/damagable_machinery.h"

namespace game {

COMPONENT(HeatingElementBehaviour) {
  type.Authored(FIELDS(ActivationLight, DamagableMachineryBehaviour, PhysicalBehaviour, Color, Glow,
                       AllowedTemperatureRange, HeatTargetSpeed, ActiveCooling, OnSwitch));
  type.Saved(FIELDS(TargetTemperature, Activated));
  type.Receives<msg::Use>(&HeatingElementBehaviour::Use);
}

void HeatingElementBehaviour::OnFirstFrame() {
  const std::string identity = fmt::format("setElementTemperature{}", ActiveCooling ? "True" : "False");
  AddContextMenuButton(
      this, {identity, "Set target temperature", "Set target temperature", [this] { AskForTarget(); }});
  // `Activated` is a saved field and may already be true here, so the light has to be matched to
  // it.
  if (ActivationLight) ActivationLight->enabled = Activated;
}

bool HeatingElementBehaviour::IsBroken() const {
  return DamagableMachineryBehaviour && DamagableMachineryBehaviour->Destroyed;
}

void HeatingElementBehaviour::Use() {
  if (IsBroken()) return;
  Activated = !Activated;
  if (ActivationLight) ActivationLight->enabled = Activated;
  OnSwitch();
}

void HeatingElementBehaviour::OnPhysicsStep() {
  if (!Activated || IsBroken()) return;
  float& temperature = PhysicalBehaviour->Temperature;
  // A body already past the target is left alone, which keeps a heater from cooling and a cooler
  // from heating.
  const bool towardsTarget =
      ActiveCooling ? temperature > TargetTemperature : temperature <= TargetTemperature;
  // At a speed of 0.1, a heater with a target of 100 takes a body from 20 to 28, then to 35.2: the
  // steps shrink as the gap closes.
  if (towardsTarget) temperature = Lerp(temperature, TargetTemperature, HeatTargetSpeed);
}

void HeatingElementBehaviour::OnBeforeDraw() {
  if (!Glow) return;
  float heat =
      InverseLerp(AllowedTemperatureRange.x, AllowedTemperatureRange.y, PhysicalBehaviour->Temperature);
  // With a range of 0 to 1000, a body at 250 gives a heater 0.25 and a cooler 0.75, which squared
  // become about 0.06 and 0.56 of the full colour.
  if (ActiveCooling) heat = 1 - heat;
  Glow->color = Color * Min(Square(heat), 1);
  Glow->enabled = heat > 0;  // an element at rest draws nothing
}

void HeatingElementBehaviour::SetTargetTemperature(float degrees, Vec2 range) {
  TargetTemperature = Clamp(degrees, range.x, range.y);
}

void HeatingElementBehaviour::AskForTarget() {
  const TemperatureUnit unit = UserPreferenceManager::Current().TemperatureUnit;
  const Vec2 range = AllowedTemperatureRange;
  const std::string placeholder =
      TranslatedFormat("Target temperature in {0} ({1} to {2})", Translated(EnumName(unit)),
                       Utils::CelsiusToPreference(range.x), Utils::CelsiusToPreference(range.y));
  // The range is captured by value, so the element passed in is clamped to the limits shown in the
  // placeholder.
  const auto apply = [range](HeatingElementBehaviour& element, float value) {
    element.SetTargetTemperature(Utils::PreferenceToCelsius(value), range);
  };
  Utils::OpenFloatInputDialog(Utils::CelsiusToPreference(TargetTemperature), this, apply,
                              "Set target temperature", placeholder);
}

}  // namespace game
