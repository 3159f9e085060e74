/*
 * Feeds a limb's liquid total to the organ's material each frame: an empty limb gives strength 0
 * and speed 1, a full one 1 and 2, and an overfilled one more still.
 */
#include "bodies/blood/organ_pulse.h"

#include "bodies/circulation/circulation_behaviour.h"
#include "engine/reflect/describe.h"
#include "engine/render/renderer.h"

namespace game {
namespace {

const Symbol kStrength("_PulsatingStrength");
const Symbol kSpeed("_PulsatingSpeed");

}  // namespace

COMPONENT(OrganPulseBehaviour) { type.Authored(FIELDS(circulationController, renderer)); }

void OrganPulseBehaviour::OnFrame() {
  if (!circulationController || !renderer) return;
  const float total = circulationController->TotalLiquidAmount();
  renderer->values.SetFloat(kStrength, total);
  renderer->values.SetFloat(kSpeed, total + 1);
}

}  // namespace game
