/*
 * Adds the liquid named by LiquidID to its holder each frame, looking the name up anew so that a
 * change takes hold at once.
 */
#include "bodies/liquids/infinite_liquid_source.h"

#include "bodies/liquids/liquid.h"
#include "engine/reflect/describe.h"

namespace game {
namespace {

constexpr float kUnitsPerSecond = 10;

}  // namespace

COMPONENT(InfiniteLiquidSourceBehaviour) { type.Saved(FIELDS(LiquidID)); }
COMPONENT(InspectorLiquidContainer) { type.Saved(FIELDS(LiquidID)); }

void InfiniteLiquidSourceBehaviour::OnCreate() { container = object->GetComponent<BloodContainer>(); }

void InfiniteLiquidSourceBehaviour::OnFrame() {
  if (const Liquid* liquid = Liquid::Find(LiquidID))
    container->AddLiquid(liquid, kUnitsPerSecond * Time::Delta());
  else
    LogWarning("{} is not a valid liquid", LiquidID);
}

}  // namespace game
