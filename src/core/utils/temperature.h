#pragma once

// Temperature units, and the flow of heat and charge between two bodies. Neither is conserved.

#include <string_view>

#include "core/prelude.h"

namespace game {

class PhysicalBehaviour;
enum class TemperatureUnit;

namespace Utils {

inline constexpr float kAbsoluteZero = -273.15f;  // degrees Celsius

constexpr float CelsiusToFahrenheit(float degrees) { return degrees * 9 / 5 + 32; }
constexpr float FahrenheitToCelsius(float degrees) { return (degrees - 32) * 0.5555556f; }
constexpr float CelsiusToKelvin(float degrees) { return degrees - kAbsoluteZero; }
constexpr float KelvinToCelsius(float kelvin) { return kelvin + kAbsoluteZero; }
/// To and from the unit that the player chose.
float CelsiusToPreference(float degrees);
float PreferenceToCelsius(float value);
/// "°C", "°F" or "K".
std::string_view GetTemperatureUnitSuffix(TemperatureUnit unit);

/// Moves each temperature towards the other, the more so the smaller the body's heat capacity.
/// Does nothing unless both exist and simulate temperature.
void AverageTemperature(Ref<PhysicalBehaviour> a, Ref<PhysicalBehaviour> b, float transferFactor);
float GetMinHeatTransferSpeed(const PhysicalBehaviour& a, const PhysicalBehaviour& b);

/// Moves the lower charge towards the higher by the share `rate`. The higher one loses nothing.
void TransferEnergyFixedRate(PhysicalBehaviour& a, PhysicalBehaviour& b, float rate);
/// The same, with `rate` as the share per second.
void TransferEnergyDeltaTime(PhysicalBehaviour& a, PhysicalBehaviour& b, float rate, float seconds);

}  // namespace Utils
}  // namespace game
