// Electric charge. It is a plain number that fades, and that passing on does not use up.

#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/physics/rigidbody.h"

namespace game {
namespace {

constexpr float kChargeKept = 0.95f;  // per physics step
/// Fading would otherwise end on a denormal number, which is slow to compute with and never reaches 0.
constexpr float kLeastCharge = 1e-30f;

constexpr float kConductionByTouch = 0.8f;
constexpr float kConductionByBlade = 0.95f;

constexpr float kArcChance = 0.5f;
constexpr float kArcDifference = 15;
constexpr float kArcImpulsePerCharge = 0.2f;

constexpr float kShockPerSecond = 25;
constexpr float kShockIgnitionChance = 0.0001f;

}  // namespace

void PhysicalBehaviour::DecayCharge() {
  charge = Charge() * kChargeKept;
  if (std::abs(charge) < kLeastCharge) charge = 0;
}

void PhysicalBehaviour::ConductTo(PhysicalBehaviour& other) const {
  if (ForceNoCharge || other.Charge() >= charge || !Conducts() || !other.Conducts()) return;
  other.charge = Lerp(other.Charge(), charge, kConductionByTouch);
}

void PhysicalBehaviour::ShareChargeThroughBlade(PhysicalBehaviour& victim) {
  if (victim.Charge() * kConductionByBlade > Charge())
    charge = victim.Charge() * kConductionByBlade;
  else if (Charge() * kConductionByBlade > victim.Charge())
    victim.charge = Charge() * kConductionByBlade;
}

void PhysicalBehaviour::ArcTo(PhysicalBehaviour& other, Vec2 point) const {
  const float difference = Charge() - other.Charge();
  if (!(difference > kArcDifference) || !Conducts() || !other.Conducts() || !Utils::Chance(kArcChance))
    return;

  const Vec2 away = Normalised(other.object->Position() - object->Position());
  other.rigidbody->AddImpulse(away * difference * kArcImpulsePerCharge);
  other.charge = Charge();
  Instantiate(Load<Prefab>("Prefabs/BigZap"), point);
}

void PhysicalBehaviour::Shocked(Vec2 zap) {
  charge = Charge() + Time::Delta() * kShockPerSecond;
  if (Utils::Chance(kShockIgnitionChance)) Ignite(zap);
}

}  // namespace game
