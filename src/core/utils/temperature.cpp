/*
 * Converts between Celsius and the player's unit, and blends the temperatures or charges of two
 * bodies. The preference is read at each conversion, so a changed setting counts from the next
 * call. Both charge functions end in TransferEnergyFixedRate.
 */
#include "core/utils/temperature.h"

#include "core/physical/physical_behaviour.h"
#include "core/utils/numbers.h"
#include "frontend/settings/preferences.h"

namespace game::Utils {

float CelsiusToPreference(float degrees) {
  switch (UserPreferenceManager::Current().TemperatureUnit) {
    case TemperatureUnit::Fahrenheit: return CelsiusToFahrenheit(degrees);
    case TemperatureUnit::Kelvin: return CelsiusToKelvin(degrees);
    default: return degrees;
  }
}

float PreferenceToCelsius(float value) {
  switch (UserPreferenceManager::Current().TemperatureUnit) {
    case TemperatureUnit::Fahrenheit: return FahrenheitToCelsius(value);
    case TemperatureUnit::Kelvin: return KelvinToCelsius(value);
    default: return value;
  }
}

std::string_view GetTemperatureUnitSuffix(TemperatureUnit unit) {
  switch (unit) {
    case TemperatureUnit::Celsius: return "°C";
    case TemperatureUnit::Fahrenheit: return "°F";
    case TemperatureUnit::Kelvin: return "K";
  }
  // Reached only by a value outside the three named units.
  return "";
}

void AverageTemperature(Ref<PhysicalBehaviour> a, Ref<PhysicalBehaviour> b, float transferFactor) {
  PhysicalBehaviour* first = a.Get();
  PhysicalBehaviour* second = b.Get();
  if (!first || !second || !first->SimulateTemperature || !second->SimulateTemperature) return;

  // The smaller of the two multipliers sets the pace for both bodies.
  const float transfer = GetMinHeatTransferSpeed(*first, *second) * transferFactor;
  if (transfer == 0) return;  // a body without a sprite has no capacity, and 0 / 0 would spread as NaN
  // Kept because the second body must be blended with the temperature from before the exchange.
  // With 100 and 0 degrees, a transfer of 1 and capacities of 10 and 5, they become 90 and 20;
  // using the new 90 would give 18.
  const float firstBefore = first->Temperature;
  first->Temperature = Lerp(firstBefore, second->Temperature, transfer / first->GetHeatCapacity());
  second->Temperature = Lerp(second->Temperature, firstBefore, transfer / second->GetHeatCapacity());
}

float GetMinHeatTransferSpeed(const PhysicalBehaviour& a, const PhysicalBehaviour& b) {
  return Min(a.Properties->HeatTransferSpeedMultiplier, b.Properties->HeatTransferSpeedMultiplier);
}

void TransferEnergyFixedRate(PhysicalBehaviour& a, PhysicalBehaviour& b, float rate) {
  // The charges are compared with wire resistance included, and on a tie b is the source.
  const bool fromA = a.GetChargeWithWireResistance() > b.GetChargeWithWireResistance();
  const PhysicalBehaviour& source = fromA ? a : b;
  PhysicalBehaviour& receiver = fromA ? b : a;
  // The blend starts from the receiver's plain charge: 2 with a source of 10 and a rate of 0.25
  // becomes 4.
  receiver.SetCharge(Lerp(receiver.Charge(), source.GetChargeWithWireResistance(), rate));
}

void TransferEnergyDeltaTime(PhysicalBehaviour& a, PhysicalBehaviour& b, float rate, float seconds) {
  // A rate of 0.75 over half a second becomes 0.5. Two such steps leave a quarter of the gap, as
  // one whole second does, so the frame rate does not matter.
  TransferEnergyFixedRate(a, b, GetLerpFactorDeltaTime(rate, seconds));
}

}  // namespace game::Utils
