/*
 * Runs a machine that separates a mixture by removing its scarcest liquid. Use flips the switch,
 * and the physics step reads it to wind the intensity up or down, shake the fill and remove
 * liquid. The frame hooks only show the result through the fill, the rotor and the lights.
 */
#include "bodies/liquids/lab/centrifuge.h"

#include "bodies/liquids/containers/liquid_container_controller.h"
#include "bodies/liquids/lab/liquid_flush.h"
#include "core/messages.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "machines/damage/damagable_machinery.h"
#include "machines/mechanisms/cosmetic_rotation.h"
#include "machines/mechanisms/vibration.h"

namespace game {
namespace {

/// Each particle of the fill takes between none and all of the shaking.
constexpr float kParticleForceRandomisation = 1;

}  // namespace

COMPONENT(CentrifugeBehaviour) {
  type.Saved(FIELDS(Activated));
  type.Authored(FIELDS(VibrationIntensity, ParticleForceIntensity, LiquidContainer, VibrationBehaviour, Roer,
                       DamagableMachinery, LiquidCountLights, CentrifugeLoopAudioSource, EnabledLight));
  type.Runtime(FIELDS(currentIntensity));
  type.Operations(METHODS(UpdateActivation));
  type.Receives<msg::Use>(&CentrifugeBehaviour::Use);
}

// A machine without a damage part never counts as destroyed.
bool CentrifugeBehaviour::IsDestroyed() const { return DamagableMachinery && DamagableMachinery->Destroyed; }

// Brings the light and the loop in line with a machine that starts out switched on.
void CentrifugeBehaviour::OnFirstFrame() { UpdateActivation(); }

void CentrifugeBehaviour::Use() {
  if (!enabled) return;
  Activated = !Activated;
  UpdateActivation();
}

void CentrifugeBehaviour::UpdateActivation() {
  if (EnabledLight) EnabledLight->enabled = Activated;
  // The light is set before this return, so it works on a machine without a sound.
  if (!CentrifugeLoopAudioSource) return;
  if (!Activated)
    CentrifugeLoopAudioSource->Stop();
  else if (!CentrifugeLoopAudioSource->IsPlaying())
    CentrifugeLoopAudioSource->Play();
}

void CentrifugeBehaviour::OnPhysicsStep() {
  const float step = Time::Delta();
  // Set even while the machine is off, so the shaking fades with the intensity: at 0.5 and a
  // VibrationIntensity of 2 the force is 1.
  if (VibrationBehaviour) VibrationBehaviour->VibrateForce = currentIntensity * VibrationIntensity;
  if (!Activated || IsDestroyed()) {
    currentIntensity -= step;
  } else {
    currentIntensity += step;
    if (LiquidContainer && VibrationBehaviour)
      LiquidContainer->AddForce(VibrationBehaviour->ForceVector() * ParticleForceIntensity,
                                kParticleForceRandomisation);
    // Stops at one liquid, or the purified rest would drain away too. The amount follows time
    // alone, not the intensity: a step of 0.02 s asks for 0.02 units.
    if (LiquidDistribution().size() > 1) RemoveLeastAbundant(step);
  }
  // Without the clamp, time spent switched off would pile up below zero and delay the next start.
  currentIntensity = Clamp01(currentIntensity);
}

// Amounts of 3, 1 and 2 pick the 1, and a tie keeps the earlier entry. The removal waits until the
// loop is over, so the list does not change while it is being read.
void CentrifugeBehaviour::RemoveLeastAbundant(float amount) {
  const Entry* least = nullptr;
  // NOLINTNEXTLINE(clang-analyzer-core.NullDereference): a list with entries holds them somewhere
  for (const Entry& entry : LiquidDistribution())
    if (!least || (entry.amount.Raw() < least->amount.Raw() && least->amount.Raw() > 0)) least = &entry;
  if (least && least->amount.Raw() > 0) RemoveLiquid(least->liquid, amount);
}

void CentrifugeBehaviour::OnFrame() {
  BloodContainer::OnFrame();
  ShowFill(*this, LiquidContainer.Get());
  // The rotor stops at once, while the shaking takes up to a second to die away.
  if (Roer) Roer->ShouldRotate = Activated && !IsDestroyed();
}

void CentrifugeBehaviour::OnBeforeDraw() {
  const size_t present = LiquidDistribution().size();
  // Three liquids light the first three lamps. Liquids beyond the last lamp are not shown, and
  // empty slots are skipped.
  for (size_t i = 0; i < LiquidCountLights.size(); ++i)
    if (LiquidCountLights[i]) LiquidCountLights[i]->enabled = i < present;
}

}  // namespace game
