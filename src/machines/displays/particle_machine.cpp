/*
 * Drives three particle effects from one main switch and a flag for each effect. The menu buttons,
 * Use, and enabling or disabling the component change some part of that state and then call
 * UpdateActivation, which works out all three effects afresh. No effect is started or stopped
 * elsewhere, so a new effect needs its flag, its button and its line there.
 */
#include "machines/displays/particle_machine.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/playing.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "interaction/context_menu/context_menu_options.h"

namespace game {
namespace {

/// An effect's own sound, a loop on its object, plays and stops with it.
void SetEffect(const Ref<ParticleSystem>& effect, bool on) {
  // An effect may be left out, and its flag and button then change nothing that is seen.
  if (!effect) return;
  SetPlaying(*effect, on);
  if (const Ref<AudioSource> sound = effect->object->GetComponent<AudioSource>()) SetPlaying(*sound, on);
}

}  // namespace

COMPONENT(ParticleMachineBehaviour) {
  type.Saved(FIELDS(Activated, EmitSmoke, EmitFire, EmitElectricity));
  type.Authored(FIELDS(SmokeParticles, FireParticles, ElectricityParticles));
  type.Operations(METHODS(UpdateActivation));
  type.Receives<msg::Use>(&ParticleMachineBehaviour::Use);
}

void ParticleMachineBehaviour::OnCreate() { phys = object->GetComponent<PhysicalBehaviour>(); }

void ParticleMachineBehaviour::OnFirstFrame() {
  AddToggle("smoke", &ParticleMachineBehaviour::EmitSmoke);
  AddToggle("fire", &ParticleMachineBehaviour::EmitFire);
  AddToggle("electricity", &ParticleMachineBehaviour::EmitElectricity);
  UpdateActivation();
}

void ParticleMachineBehaviour::AddToggle(const std::string& word, bool ParticleMachineBehaviour::*flag) {
  // One word makes the button's key and its labels. The lambdas copy the word and the pointer to
  // the flag, because they run long after this call has returned.
  AddContextMenuButton(
      this, {"pm" + word,
             [this, flag, word] { return this->*flag ? "Disable " + word : "<color=blue><u>Enable " + word; },
             "Toggle " + word,
             [this, flag] {
               this->*flag = !(this->*flag);
               UpdateActivation();
             }});
}

void ParticleMachineBehaviour::OnEnable() { UpdateActivation(); }

void ParticleMachineBehaviour::OnDisable() { UpdateActivation(); }

void ParticleMachineBehaviour::Use(const ActivationPropagation&) {
  Activated = !Activated;
  UpdateActivation();
}

void ParticleMachineBehaviour::UpdateActivation() {
  // Disabling the component silences the effects but leaves `Activated` as it was, so OnEnable
  // brings them back. A flag set while the machine is off waits in the same way for the next Use.
  const bool on = IsActiveAndEnabled() && Activated;
  SetEffect(SmokeParticles, on && EmitSmoke);
  SetEffect(FireParticles, on && EmitFire);
  SetEffect(ElectricityParticles, on && EmitElectricity);
}

}  // namespace game
