/*
 * Passes an incoming signal on to bodies that overlap a small circle at the object's tip. Single
 * and continuous uses take their targets from the same query, which yields nothing when the signal
 * has already passed this object's root, so a ring of electrodes cannot relay one signal for ever.
 * A single use goes to each body found, a continuous one to the first alone. Both light the glow,
 * which the frame update fades and switches off.
 */
#include "machines/signals/activator_electrode.h"

#include "core/behaviours/trivial_animation.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/activations.h"
#include "engine/physics/queries.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "machines/signals/activation_propagation.h"

namespace game {
namespace {

constexpr float kGlowFadePerSecond = 4;

}  // namespace

COMPONENT(ActivatorElectrodeBehaviour) {
  type.Authored(FIELDS(EmissionPoint, EmissionRadius, StartUseSound, LayersToConsider, Lights, EmitterGlow));
  type.Receives<msg::Use>(&ActivatorElectrodeBehaviour::Use);
  type.Receives<msg::UseContinuous>(&ActivatorElectrodeBehaviour::UseContinuous);
}

void ActivatorElectrodeBehaviour::OnCreate() { phys = object->GetComponent<PhysicalBehaviour>(); }

void ActivatorElectrodeBehaviour::OnFirstFrame() {
  for (Ref<ColorAnimationBehaviour> light : Lights) {
    if (!light) continue;
    light->Stop();
    light->ForceSetProgress(0);
  }
  if (EmitterGlow) EmitterGlow->enabled = false;
}

SmallVector<Ref<PhysicalBehaviour>, ActivatorElectrodeBehaviour::kMostTouched>
ActivatorElectrodeBehaviour::Touched(const ActivationPropagation& signal) const {
  SmallVector<Ref<PhysicalBehaviour>, kMostTouched> touched;
  if (signal.Contains(object->Root())) return touched;
  const Vec2 tip = object->TransformPoint(EmissionPoint);
  // The limit counts colliders, before the electrode's own and repeated bodies are dropped: four
  // hits, of which one is its own and two share a body, leave two bodies.
  for (Ref<Collider> collider :
       physics::OverlapCircle(tip, EmissionRadius, QueryFilter(LayersToConsider).AtMost(kMostTouched))) {
    if (collider->object == object) continue;
    // A body that touches with two of its colliders is used once, or a switch would toggle back.
    const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(collider->object);
    if (body && !Contains(touched, body)) touched.push_back(body);
  }
  return touched;
}

void ActivatorElectrodeBehaviour::Use(const ActivationPropagation& signal) {
  if (!enabled) return;
  for (Ref<PhysicalBehaviour> body : Touched(signal)) {
    if (!body) continue;  // gone while an earlier one was being used
    const ActivationPropagation& branch = signal.Branch(object->Root());
    body->object->Broadcast<msg::Use>(branch);
    // The broadcast can destroy the body, so the reference is tested again before it is
    // dereferenced.
    if (body) Utils::Activations::SendOnce(branch, *body);
  }
  // Glow, lights and sound follow even when no body was touched or the signal had been here
  // before.
  Flash();
  for (Ref<ColorAnimationBehaviour> light : Lights) {
    if (!light) continue;
    light->ForceSetProgress(0);
    light->Play();
  }
  if (phys) phys->PlayClipOnce(StartUseSound);
}

void ActivatorElectrodeBehaviour::UseContinuous(const ActivationPropagation& signal) {
  if (!enabled) return;
  const auto touched = Touched(signal);
  if (!touched.empty()) {
    const Ref<PhysicalBehaviour> body = touched.front();
    const ActivationPropagation& branch = signal.Branch(object->Root());
    body->object->Broadcast<msg::UseContinuous>(branch);
    if (body) Utils::Activations::SendContinuous(branch, *body);
  }
  Flash();
}

void ActivatorElectrodeBehaviour::Flash() {
  if (!EmitterGlow) return;
  EmitterGlow->enabled = true;
  EmitterGlow->color.a = 1;
}

void ActivatorElectrodeBehaviour::OnFrame() {
  if (!EmitterGlow || !EmitterGlow->enabled) return;
  // Alpha falls from 1 by 4 a second, so a flash lasts a quarter of a second; continuous signals
  // that arrive closer together than that keep the glow lit.
  EmitterGlow->color.a -= kGlowFadePerSecond * Time::Delta();
  if (EmitterGlow->color.a <= 0) EmitterGlow->enabled = false;
}

}  // namespace game
