/*
 * Switches a thruster on and off and, at each physics step while it is on, pushes its body with a
 * force that grows with charge. `Use` flips `Activated`, and `UpdateEffects` brings particles and
 * hum in line with it. That also runs at every step, switched on or not, so that the exhaust
 * follows the charge.
 */
#include "machines/propulsion/ion_thruster.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/playing.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "world/view/camera_shake.h"

namespace game {
namespace {

constexpr float kThrustPerCharge = 4;
constexpr float kSwitchShake = 2;

}  // namespace

COMPONENT(IonThrusterBehaviour) {
  type.Saved(FIELDS(Activated));
  type.Authored(FIELDS(ActivationSound, ThrusterAudioSource, FX, LocalDirection, PhysicalBehaviour, Thrust));
  type.Operations(METHODS(UpdateEffects));
  type.Receives<msg::Use>(&IonThrusterBehaviour::Use);
}

void IonThrusterBehaviour::OnFirstFrame() { UpdateEffects(); }

// `OnDisable` leaves `Activated` alone, so a thruster that was on takes up its exhaust and hum
// again here.
void IonThrusterBehaviour::OnEnable() { UpdateEffects(); }

// Also as it is destroyed, when its parts may have gone first.
void IonThrusterBehaviour::OnDisable() {
  if (FX) FX->Stop();
  if (ThrusterAudioSource) ThrusterAudioSource->Stop();
}

void IonThrusterBehaviour::Use(const ActivationPropagation&) {
  if (!enabled) return;
  Activated = !Activated;
  UpdateEffects();
  if (!Activated) return;
  if (CameraShakeBehaviour::main) CameraShakeBehaviour::main->Shake(kSwitchShake, object->Position());
  if (ActivationSound && PhysicalBehaviour) PhysicalBehaviour->PlayClipOnce(ActivationSound);
}

void IonThrusterBehaviour::UpdateEffects() {
  const float charge = PhysicalBehaviour ? PhysicalBehaviour->Charge() : 0;
  if (FX) {
    SetPlaying(*FX, Activated);
    FX->speed.ScaleTo(0.1f * charge + 5);
    FX->SetRate(0.1f * charge + 15);
  }
  if (ThrusterAudioSource) SetPlaying(*ThrusterAudioSource, Activated);
}

void IonThrusterBehaviour::OnPhysicsStep() {
  UpdateEffects();
  if (!Activated || !PhysicalBehaviour) return;
  // The default thrust of 10 with a charge of 5 gives 30.
  const Vec2 thrust =
      object->TransformDirection(LocalDirection) * (Thrust + kThrustPerCharge * PhysicalBehaviour->Charge());
  // A mirrored object, whose x scale is not above 0, takes the push with its sign turned.
  PhysicalBehaviour->rigidbody->AddForce(object->WorldScale().x > 0 ? -thrust : thrust);
}

}  // namespace game
