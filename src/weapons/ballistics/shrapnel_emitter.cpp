/*
 * Sets up one ballistics emitter for shrapnel and fires it in random directions after a short
 * wait. Creation copies the component's authored values into the emitter, so it must come before
 * the first emission.
 */
#include "weapons/ballistics/shrapnel_emitter.h"

#include "engine/reflect/describe.h"

namespace game {

COMPONENT(GlobalShrapnelEmitter) { type.Authored(FIELDS(Cartridge, LayersToHit, WaterLayer)); }

void GlobalShrapnelEmitter::OnCreate() {
  emitter.ConnectedBehaviour = this;
  emitter.Cartridge = Cartridge;
  emitter.LayersToHit = LayersToHit;
  emitter.WaterLayer = WaterLayer;
  emitter.DoTraversal = true;
  emitter.RenderTracersIfTraversal = false;
  emitter.MaxBallisticsIterations = 16;
  emitter.MaxTotalDistance = 30;
  emitter.RicochetChanceMultiplier = 4;
  Instance = this;
}

Routine GlobalShrapnelEmitter::EmitSoon(Vec2 position, int amount) {
  co_await EndOfFrame();
  co_await NextStep();
  // An amount of zero or less fires nothing.
  for (int i = 0; i < amount; ++i) emitter.Emit(position, Random::InsideUnitCircle());
}

}  // namespace game
