/*
 * Sprays out the liquid that an outlet holds, a little in each physics step. The step first
 * measures what is there, then shows the outflow, then emits a droplet and drains. Droplets report
 * what they hit to OnDropletCollide, which copies liquid into a holder.
 */
#include "bodies/liquids/devices/liquid_outlet.h"

#include "bodies/blood/droplet_emitter.h"
#include "bodies/liquids/outflow.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"

namespace game {
namespace {

constexpr float kSpeedPerCharge = 0.4f;
constexpr float kLeastSpeed = 2;
constexpr float kSprayRate = 120;  // particles per second
constexpr Vec2 kEjectionPerSpeed{0.25f, 0.3f};

}  // namespace

COMPONENT(LiquidOutletBehaviour) {
  type.Authored(FIELDS(LiquidParticles, WaterPuffParticles, PhysicalParticles, Phys, SprayAudio));
}

void LiquidOutletBehaviour::OnFirstFrame() {
  if (PhysicalParticles)
    PhysicalParticles->OnCollide.Add(this, [this](Ref<Collider> hit) { OnDropletCollide(hit); });
}

void LiquidOutletBehaviour::OnPhysicsStep() {
  // Strictly more, so an outlet holding exactly 0.1 does not spray.
  const bool enough = TotalLiquidAmount() > DrainRate;
  const Color colour = GetComputedColor();
  if (PhysicalParticles) PhysicalParticles->SpawningChance = 0;

  const Outflow outflow{LiquidParticles.Get(), WaterPuffParticles.Get(), SprayAudio.Get(), kSprayRate};
  if (outflow.Show(colour, enough)) {
    // A charge of 5 gives 5 * 0.4 + 2 = 4, and the ejection force is then (1, 1.2); without a body
    // the speed is 2.
    const float speed = (Phys ? Phys->Charge() : 0) * kSpeedPerCharge + kLeastSpeed;
    if (LiquidParticles) LiquidParticles->speed.scale = speed;
    if (PhysicalParticles) {
      PhysicalParticles->DecalColourMultiplier = colour;
      PhysicalParticles->EjectionForce = kEjectionPerSpeed * speed;
    }
  }

  // Comes after Show, which must also be told when there is too little to spray.
  if (!enough) return;
  if (PhysicalParticles) PhysicalParticles->CreateParticle(0);
  Drain(DrainRate);
}

// The droplets copy what they carry, as a leak's do: nothing here is taken from the outlet.
void LiquidOutletBehaviour::OnDropletCollide(Ref<Collider> collider) {
  if (!collider) return;
  if (const Ref<BloodContainer> target = collider->object->GetComponent<BloodContainer>())
    CopyTo(DrainRate, *target);
}

}  // namespace game
