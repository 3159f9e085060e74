/*
 * Tints one-shot effects: the caller passes a colour, and it goes to the particle layers and to
 * the decals of the droplet emitter, if there is one. For limbs the circulation makes that call;
 * other objects can carry a helper that answers the same impact message with its own colour.
 * Layers left empty are skipped.
 */
#include "bodies/blood/blood_splashes.h"

#include "bodies/blood/droplet_emitter.h"
#include "core/messages.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "frontend/settings/goreless.h"
#include "world/environment/water.h"

namespace game {
namespace {

constexpr float kImpactAlpha = 0.4f;

}  // namespace

COMPONENT(BloodImpactBehaviour) {
  type.Authored(FIELDS(MainSystem, Debris, Debris2, Trail, UnderWaterPuff, ParticleSystemsToAdjust,
                       FancyBloodSplatController));
}
COMPONENT(BloodExplosionBehaviour) {
  type.Authored(FIELDS(Debris1, Debris2, ExtraChunks, FancyBloodSplatController));
}
COMPONENT(PseudoBloodImpactHelper) {
  type.Saved(FIELDS(Color));
  type.Receives<msg::OnImpactCreated>(&PseudoBloodImpactHelper::OnImpactCreated);
}
COMPONENT(DrippingBloodController) {}
COMPONENT(FancyTextureBleedingBehaviour) {}

void BloodImpactBehaviour::SetColor(Color colour) {
  // The alpha is set last, so it replaces whatever the caller or the censoring gave. At 0.4 it is
  // above the 0.05 that droplets need to land.
  colour = Censored(colour).WithAlpha(kImpactAlpha);
  for (Ref<ParticleSystem> layer : ParticleSystemsToAdjust)
    if (layer) layer->color = colour;
  // Checked only in this call, so the effect must already be in its place.
  if (UnderWaterPuff)
    UnderWaterPuff->SetEmissionEnabled(WaterBehaviour::IsPointUnderWater(object->Position()));
  if (FancyBloodSplatController) FancyBloodSplatController->DecalColourMultiplier = colour;
}

void BloodExplosionBehaviour::SetColor(Color colour) {
  for (Ref<ParticleSystem> layer : {Debris1, Debris2, ExtraChunks})
    if (layer) layer->color = colour;
  if (FancyBloodSplatController) FancyBloodSplatController->DecalColourMultiplier = colour;
}

void PseudoBloodImpactHelper::OnImpactCreated(Ref<GameObject> impact) const {
  if (const Ref<BloodImpactBehaviour> splash = impact->GetComponent<BloodImpactBehaviour>())
    splash->SetColor(Color);
}

}  // namespace game
