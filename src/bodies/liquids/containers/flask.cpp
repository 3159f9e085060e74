/*
 * Fills a new flask once with its start liquid, then hands its level and colour to the drawn
 * liquid in each frame.
 */
#include "bodies/liquids/containers/flask.h"

#include "bodies/liquids/containers/liquid_container_controller.h"
#include "bodies/liquids/liquid.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(FlaskBehaviour) {
  type.Saved(FIELDS(Capacity, NewlySpawned));
  type.Authored(FIELDS(StartLiquid, LiquidContainer));
}
COMPONENT(GasTankBehaviour) {}
COMPONENT(LiquidFilterBehaviour) {}

void FlaskBehaviour::OnFirstFrame() {
  if (NewlySpawned && StartLiquid.Amount > 0)
    if (const Liquid* liquid = Liquid::GetLiquid(StartLiquid.LiquidID)) AddLiquid(liquid, StartLiquid.Amount);
  // Cleared even when nothing was added: the flag is saved, so a later load must not pour the
  // start liquid in.
  NewlySpawned = false;
}

void FlaskBehaviour::OnFrame() {
  BloodContainer::OnFrame();
  if (!LiquidContainer) return;
  LiquidContainer->FillPercentage = Clamp01(ScaledLiquidAmount());
  LiquidContainer->SetColor(GetComputedColor());
}

}  // namespace game
