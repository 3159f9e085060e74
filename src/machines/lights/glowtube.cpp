/*
 * Lights a tube by its charge and its remaining gas, warms it, and lets it burst or be broken.
 * GasContents links the parts: once Broken is set, OnFrame drains it, and CurrentColour and
 * UpdateBuzz fade light and sound by it. Use and the first frame go through UpdateActivation,
 * which shows or hides the sprites, while OnFrame keeps their colour current as long as the tube
 * is on. Overcharge, strong shots, fragments, slices and pulses end in Break, which releases the
 * cloud once.
 */
#include "machines/lights/glowtube.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/playing.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "weapons/ballistics/shot.h"
#include "weapons/explosions/explosion_creator.h"
#include "world/environment/water.h"

namespace game {
namespace {

/// Above this charge the tube bursts.
constexpr float kBurstingCharge = 800;
/// Below this a shot only scratches it.
constexpr float kBreakingShotDamage = 50;
/// Of the gas, per second: a broken tube is dark after about four seconds.
constexpr float kLeakRate = 0.25f;
/// The share of the gap to its target temperature that it closes in a step.
constexpr float kWarmingRate = 0.01f;

}  // namespace

COMPONENT(GlowtubeBehaviour) {
  type.Authored(FIELDS(PhysicalBehaviour, LightSprite, ToToggle, GasColour, Gas, PowerUpperbound,
                       PowerGradient, TargetTemperature, LayerMask, GasEffectRadius, Buzz, Strike));
  type.Saved(FIELDS(Broken, Activated, GasContents));
  type.Operations(METHODS(Use, Break));
  type.Receives<msg::Use>(&GlowtubeBehaviour::Use);
  type.Receives<msg::Shot>(&GlowtubeBehaviour::Shot);
  // Fragments break the tube whatever their force; a shot goes through Shot, which weighs its
  // damage.
  type.Receives<msg::OnFragmentHit>(&GlowtubeBehaviour::Break);
  type.Receives<msg::Break>(&GlowtubeBehaviour::Break);
  type.Receives<msg::Slice>(&GlowtubeBehaviour::Break);
  type.Receives<msg::OnEMPHit>(&GlowtubeBehaviour::Break);
}

void GlowtubeBehaviour::OnFirstFrame() {
  // Colour and volume are read before anything here overwrites them: UpdateActivation writes the
  // tinted colour back to the same sprite, and UpdateBuzz scales the same volume each frame.
  if (ToToggle) initialColour = ToToggle->color;
  if (Buzz) buzzVolume = Buzz->volume;
  UpdateActivation();
}

void GlowtubeBehaviour::Use() {
  Activated = !Activated;
  UpdateActivation();
  if (Activated && Buzz && GasContents > 0) Buzz->PlayOneShot(Strike);
}

void GlowtubeBehaviour::UpdateActivation() {
  const Color colour = CurrentColour();
  if (ToToggle) {
    ToToggle->enabled = Activated;
    ToToggle->color = colour;
  }
  if (LightSprite) {
    LightSprite->enabled = Activated;
    LightSprite->color = colour;
  }
}

// Gas counts twice, in the place on the gradient and in the brightness. With half the gas and a
// charge equal to PowerUpperbound, the gradient is read at 0.5 and the result is halved again.
Color GlowtubeBehaviour::CurrentColour() const {
  const float gas = Clamp(GasContents, 0.f, 1.f);
  const float charge = PhysicalBehaviour ? PhysicalBehaviour->Charge() : 0;
  const Color power = PowerGradient.Evaluate(gas * charge / PowerUpperbound);
  return initialColour * power * gas;
}

void GlowtubeBehaviour::OnFrame() {
  if (Activated) {
    const Color colour = CurrentColour();
    if (ToToggle) ToToggle->color = colour;
    if (LightSprite) LightSprite->color = colour;
  }
  // Break sets Broken in the same frame, so a charge that stays high makes one explosion.
  if (!Broken && PhysicalBehaviour && PhysicalBehaviour->Charge() > kBurstingCharge) {
    GasContents += Time::Delta();
    const Vec2 at = object->Position();
    ExplosionCreator::CreateExplosionWithWater(WaterBehaviour::IsPointUnderWater(at),
                                               {.FragmentationRayCount = 16,
                                                .Position = at,
                                                .Range = 4,
                                                .FragmentForce = 5,
                                                .CreateParticlesAndSound = true});
    Break();
  }
  // Goes on falling below zero after the tube is dark, which is why the readers of GasContents
  // clamp it. The amount is saved, so a tube loaded while fading goes on from there.
  if (Broken) GasContents -= Time::Delta() * kLeakRate;
  UpdateBuzz();
}

void GlowtubeBehaviour::UpdateBuzz() {
  if (!Buzz) return;
  const float gas = Clamp01(GasContents);
  const bool heard = Activated && gas > 0;
  // Scaled from the volume kept at the start and not from the current one, which would shrink
  // again every frame.
  Buzz->volume = buzzVolume * gas;
  SetPlaying(*Buzz, heard);
}

void GlowtubeBehaviour::OnPhysicsStep() {
  if (!Activated || Broken || !PhysicalBehaviour || !PhysicalBehaviour->SimulateTemperature) return;
  float& temperature = PhysicalBehaviour->Temperature;
  // Works both ways: with a target of 35, a tube at 25 goes to 25.1 in a step and one at 135 to
  // 134.
  temperature += (TargetTemperature - temperature) * kWarmingRate;
}

void GlowtubeBehaviour::Shot(const game::Shot& shot) {
  // A damage of exactly 50 leaves the tube whole.
  if (shot.damage > kBreakingShotDamage) Break();
}

// Leaves GasContents and Activated alone, so a lit tube fades over the next seconds instead of
// going out at once. Without a Gas prefab it still breaks, but releases no cloud.
void GlowtubeBehaviour::Break() {
  if (Broken) return;
  Broken = true;
  if (!Gas) return;
  const Ref<GameObject> cloud = Instantiate(Gas, object->Position(), 0);
  if (const Ref<ParticleSystem> particles = cloud->GetComponent<ParticleSystem>()) {
    particles->color = GasColour;
    particles->Play();
  }
}

}  // namespace game
