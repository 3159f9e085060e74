/*
 * Turns a switched-on magnet's charge into a range and a strength, then in each physics step
 * pushes or pulls the conducting bodies within that range. The opposite of all those forces is
 * summed and put on the magnet's own body. Signals, the context menu and disabling change two
 * flags, Reversed and Activated; the step reads both, while sound and particles follow Activated
 * through UpdateActivated.
 */
#include "machines/mechanisms/magnet.h"

#include <cmath>

#include "core/global.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/playing.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "interaction/context_menu/context_menu_options.h"
#include "machines/signals/activation_propagation.h"

namespace game {
namespace {

/// Nearer than the root of this, the force would grow without bound.
constexpr float kNearestSquared = 0.05f;
constexpr float kShortestDirection = 0.00001f;

}  // namespace

COMPONENT(MagnetBehaviour) {
  type.Saved(FIELDS(BaseRange, BaseIntensity, ChargeMultiplierMultiplier, JointCreationDistanceThreshold,
                    Reversed, Activated));
  type.Authored(FIELDS(particleSystem, audioSource));
  type.Operations(METHODS(UpdateActivated));
  type.Receives<msg::Use>(&Self::Use);
}

void MagnetBehaviour::OnCreate() { PhysicalBehaviour = object->GetComponent<game::PhysicalBehaviour>(); }

void MagnetBehaviour::OnFirstFrame() {
  AddContextMenuButton(
      this,
      {"reversePolarity", [this] { return Reversed ? "<color=blue><u>Set to attract" : "Set to repulse"; },
       "Reverses the polarity of the magnet", [this] { Reversed = !Reversed; }});
  // Brings sound and particles into line with an Activated that was restored from a save.
  UpdateActivated();
}

void MagnetBehaviour::Use(const ActivationPropagation& signal) {
  if (!enabled) return;
  // Red changes the polarity alone, so a magnet that is off stays off but will act the other way
  // once switched on.
  if (signal.Channel == ActivationPropagation::Red)
    Reversed = !Reversed;
  else
    Activated = !Activated;
  UpdateActivated();
}

void MagnetBehaviour::UpdateActivated() {
  if (audioSource) SetPlaying(*audioSource, Activated);
  if (particleSystem) Activated ? particleSystem->Play() : particleSystem->Stop();
}

// Clears the flag itself, so a magnet enabled again stays off until the next signal that switches
// it.
void MagnetBehaviour::OnDisable() {
  Activated = false;
  UpdateActivated();
}

void MagnetBehaviour::OnPhysicsStep() {
  if (!Activated || !PhysicalBehaviour) return;
  Rigidbody& own = *PhysicalBehaviour->rigidbody;
  // Never below 1, so a weak charge cannot shrink the magnet's reach. With the default fields, a
  // charge of 3 gives a range of 45 and a strength of 15.
  const float multiplier = Max(PhysicalBehaviour->Charge() * ChargeMultiplierMultiplier, 1.f);
  const float range = BaseRange * multiplier;
  const float rangeSquared = range * range;
  // Negative because the offset below runs from the magnet to the body: a negative multiple of it
  // pulls.
  const float strength = -BaseIntensity * multiplier;
  const Vec2 centre = own.Position();
  const float polarity = Reversed ? -1.f : 1.f;

  Vec2 recoil{};
  // Every magnet walks every body each step, so the distance comes first: most bodies are out of range.
  for (const Ref<game::PhysicalBehaviour>& registered : Global::main->PhysicalObjectsInWorld) {
    game::PhysicalBehaviour* body = registered.Get();
    if (!body || body == PhysicalBehaviour.Get()) continue;
    Rigidbody* rigidbody = body->rigidbody.Get();
    if (!rigidbody) continue;
    // Reversing flips the offset and so the force, but leaves the squared distance that the range
    // test uses unchanged.
    const Vec2 offset = (rigidbody->Position() - centre) * polarity;
    const float distanceSquared = LengthSquared(offset);
    if (distanceSquared > rangeSquared || distanceSquared <= kNearestSquared) continue;
    const PhysicalProperties& material = *body->Properties;
    if (!material.Conducting) continue;
    const float distance = std::sqrt(distanceSquared);
    const Vec2 direction = distance <= kShortestDirection ? Vec2{} : offset / distance;
    // With the default fields and no charge, a body of mass 2 at distance 2, whose material has an
    // attraction of 1, is pulled with 5 / 4 * 2 = 2.5.
    const Vec2 force =
        strength * direction / distanceSquared * material.MagneticAttractionIntensity * rigidbody->Mass();
    rigidbody->AddForce(force);
    recoil -= force;
  }
  own.AddForce(recoil);
}

}  // namespace game
