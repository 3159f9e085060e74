/*
 * Nudges temperatures in each physics step by a share of the remaining difference, either between
 * two bodies or from one body to a fixed value. Each component finds its own body on creation and
 * does nothing without one.
 */
#include "world/environment/devices/temperature_guides.h"

#include "core/physical/physical_behaviour.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(TemperatureTransferBehaviour) {
  type.Saved(FIELDS(GuideSpeed));
  type.Authored(FIELDS(Other));
}

void TemperatureTransferBehaviour::OnCreate() { phys = object->GetComponent<PhysicalBehaviour>(); }

void TemperatureTransferBehaviour::OnPhysicsStep() {
  if (!phys || !Other || !phys->SimulateTemperature || !Other->SimulateTemperature) return;
  // Both are read before either is written, so the exchange is even: at 0.001, 100 and 0 become
  // 99.9 and 0.1.
  const float own = phys->Temperature, other = Other->Temperature;
  phys->Temperature = Lerp(own, other, GuideSpeed);
  Other->Temperature = Lerp(other, own, GuideSpeed);
}

COMPONENT(GuideTemperatureBehaviour) { type.Saved(FIELDS(TargetTemperature, GuideSpeed)); }

void GuideTemperatureBehaviour::OnCreate() { phys = object->GetComponent<PhysicalBehaviour>(); }

void GuideTemperatureBehaviour::OnPhysicsStep() {
  if (phys) phys->Temperature = Lerp(phys->Temperature, TargetTemperature, GuideSpeed);
}

}  // namespace game
