/*
 * Converts temperatures between degrees Celsius and the player's unit, rounding both ways.
 */
#include "frontend/settings/setting_marks.h"

#include "core/utils/temperature.h"

namespace game {
namespace {

// 36.666 becomes 3666.6, then 3667, then 36.67.
float ToHundredths(float value) { return Round(value * 100) / 100; }

}  // namespace

float TemperatureSettingAttribute::ToPreference(float celsius) {
  return ToHundredths(Utils::CelsiusToPreference(celsius));
}

float TemperatureSettingAttribute::ToCelsius(float value) {
  return ToHundredths(Utils::PreferenceToCelsius(value));
}

}  // namespace game
