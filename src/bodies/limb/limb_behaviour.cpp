#include "bodies/limb/limb_behaviour.h"

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/liquids/liquid.h"
#include "bodies/person/person_behaviour.h"

namespace game {

const Liquid* LimbBehaviour::GetOriginalBloodType() const {
  if (!bloodType) bloodType = Liquid::GetLiquid(bloodLiquidType);
  return *bloodType;
}

Color LimbBehaviour::OwnBloodColour() const {
  const Liquid* blood = GetOriginalBloodType();
  return blood ? blood->Color : colors::kClear;
}

Color LimbBehaviour::MixedBloodColour() const {
  return CirculationBehaviour->GetComputedColor(OwnBloodColour());
}

void LimbBehaviour::OnCreate() {}
void LimbBehaviour::OnFirstFrame() {}
void LimbBehaviour::OnDestroy() {}
void LimbBehaviour::SetColor(engine::Color) {}
void LimbBehaviour::Damage(float) {}
void LimbBehaviour::Wince(float) {}
void LimbBehaviour::BreakBone() {}
void LimbBehaviour::HealBone() {}
bool LimbBehaviour::IsConsideredAlive() const { return Health > 0; }
bool LimbBehaviour::IsWorldPointInVitalPart(Vec2, float) const { return false; }

void ConnectedNodeBehaviour::OnCreate() {}
void ConnectedNodeBehaviour::OnFirstFrame() {}
void ConnectedNodeBehaviour::OnDestroy() {}

void PersonBehaviour::OnCreate() {}
void PersonBehaviour::OnFirstFrame() {}
void PersonBehaviour::OnPhysicsStep() {}
void PersonBehaviour::OnFrame() {}
void PersonBehaviour::OnAfterFrame() {}
void PersonBehaviour::OnDestroy() {}
void PersonBehaviour::Wince(float) {}
bool PersonBehaviour::IsAlive() const { return !Braindead; }

}  // namespace game
