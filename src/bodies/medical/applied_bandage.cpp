#include "bodies/medical/applied_bandage.h"

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/joint.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {

constexpr float kSpringFrequency = 3;  // hertz
constexpr float kSpringDampingRatio = 0.2f;
constexpr float kAdrenalineOnDressing = 0.25f;
/// Each physics step the bleeding falls to this share.
constexpr float kBleedingKept = 0.9f;
constexpr float kSoakPerBleeding = 0.5f;  // per second
/// How far the colour goes towards the blood's when it is soaked through.
constexpr float kMostTint = 0.7f;

}  // namespace

COMPONENT(AppliedBandageBehaviour) { type.Saved(FIELDS(SoakAmount)); }
COMPONENT(BandageBehaviour) {}

void AppliedBandageBehaviour::OnFirstFrame() {
  SpringCableBehaviour::OnFirstFrame();
  if (physicalBehaviour && lineRenderer) {
    const SpriteRenderer& sprite = *physicalBehaviour->spriteRenderer;
    lineRenderer->sortingLayer = sprite.sortingLayer;
    // Just above it: at the same order it could fall behind the limb that it is wound round.
    lineRenderer->sortingOrder = sprite.sortingOrder + 1;
  }
  typedJoint->SetFrequency(kSpringFrequency);
  typedJoint->SetDampingRatio(kSpringDampingRatio);

  const Ref<LimbBehaviour> treated = object->GetComponent<LimbBehaviour>();
  if (!treated || treated->IsAndroid) return;
  limb = treated;
  if (limb->Person) limb->Person->AdrenalineLevel += kAdrenalineOnDressing;
  bloodColour = limb->OwnBloodColour();
  ApplySoakColour();
}

void AppliedBandageBehaviour::OnPhysicsStep() {
  SpringCableBehaviour::OnPhysicsStep();
  if (!limb) return;
  CirculationBehaviour& circulation = *limb->CirculationBehaviour;
  circulation.BleedingRate *= kBleedingKept;
  limb->Health = Lerp(limb->Health, limb->InitialHealth, healingRatio);
  SoakAmount =
      Max(SoakAmount, Clamp01(SoakAmount + Time::Delta() * circulation.BleedingRate * kSoakPerBleeding));
  ApplySoakColour();
}

void AppliedBandageBehaviour::ApplySoakColour() {
  if (!lineRenderer) return;
  const float tint = Clamp01(kMostTint * SoakAmount);
  lineRenderer->SetColor(colors::kWhite + (bloodColour - colors::kWhite) * tint);
}

}  // namespace game
