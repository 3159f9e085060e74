/*
 * Fires a beam that affects the registered bodies it crosses, and keeps a cooling timer that
 * limits the rate of fire. `Shoot` raises the timer, which `OnFrame` lowers and `RefreshGlow`
 * turns into brightness before drawing. It then starts `Beam`, which shows the line, calls
 * `Damage` once and hides the line again after a moment. The hits go into one buffer shared by all
 * rifles, so they hold good only until the next cast.
 */
#include "weapons/beams/beam_rifle.h"

#include "bodies/limb/limb_behaviour.h"
#include "core/global.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/shapes/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "machines/signals/activation_propagation.h"
#include "weapons/explosions/explosion_creator.h"
#include "world/view/camera_shake.h"

namespace game {
namespace {

const Symbol kGlowIntensity("_GlowIntensity");
/// Still warmer than this, it does not fire.
constexpr float kReady = 0.05f;
constexpr float kShake = 5;
constexpr float kShotHeat = 10;  // degrees, to the rifle's body
constexpr float kTargetHeat = 100;
constexpr float kShown = 0.02f;  // seconds
/// The cast starts this far beyond its own radius from the barrel.
constexpr float kCastGap = 0.02f;
/// A hit above this roll is lit whatever it is made of.
constexpr float kForcedIgnition = 0.25f;

}  // namespace

COMPONENT(BeamRifleBehaviour) {
  type.Saved(FIELDS(temperature, barrelPosition, barrelDirection, TemperatureCooldown, LayersToHit, BeamRange,
                    ExplosionForce, DirectionalForce, RecoilForce, BeamWidth));
  type.Authored(
      FIELDS(renderer, AudioSource, MuzzleFlash, AimLineRenderer, BeamLineRenderer, rigidBody, phys));
  type.Runtime(FIELDS(positions));
  type.Receives<msg::Use>(&BeamRifleBehaviour::Use);
}

std::vector<RayHit>& BeamRifleBehaviour::Buffer() {
  // Made at the first call with its full capacity, so the room is set aside once for all rifles.
  static std::vector<RayHit> buffer = [] {
    std::vector<RayHit> made;
    made.reserve(kBufferSize);
    return made;
  }();
  return buffer;
}

void BeamRifleBehaviour::OnFirstFrame() {
  if (!BeamLineRenderer) return;
  BeamLineRenderer->worldSpace = true;
  BeamLineRenderer->positions.assign(positions.begin(), positions.end());
  BeamLineRenderer->object->SetActive(false);
}

void BeamRifleBehaviour::OnEnable() {
  if (AimLineRenderer) AimLineRenderer->enabled = true;
}

void BeamRifleBehaviour::OnDisable() {
  // Switching the rifle off ends the cooling, so it is ready at once when switched on again. The
  // glow is refreshed below to match.
  temperature = 0;
  if (AimLineRenderer) AimLineRenderer->enabled = false;
  RefreshGlow();
}

void BeamRifleBehaviour::OnFrame() {
  if (temperature > 0) temperature -= Time::Delta();
}

void BeamRifleBehaviour::OnBeforeDraw() { RefreshGlow(); }

void BeamRifleBehaviour::RefreshGlow() {
  // With a cooldown of 2, a temperature of 2 gives 0, 0.5 gives 0.75 and 0 gives 1. The cooldown
  // must not be zero.
  if (renderer) renderer->values.SetFloat(kGlowIntensity, 1 - temperature / TemperatureCooldown);
}

void BeamRifleBehaviour::Use(const ActivationPropagation&) {
  if (enabled) Shoot();
}

void BeamRifleBehaviour::Shoot() {
  // With the default cooldown of 1 second, the next shot is possible after about 0.95 seconds.
  if (temperature > kReady) return;
  temperature += TemperatureCooldown;
  const Vec2 barrel = BarrelPosition(), direction = BarrelDirection();
  if (AudioSource) AudioSource->PlayOneShot(AudioSource->clip);
  if (MuzzleFlash) MuzzleFlash->Play();
  if (CameraShakeBehaviour::main) CameraShakeBehaviour::main->Shake(kShake, barrel);
  if (rigidBody) rigidBody->AddImpulse(-RecoilForce * direction);
  StartRoutine(Beam(barrel, direction));
  if (phys) phys->Temperature += kShotHeat;
}

Routine BeamRifleBehaviour::Beam(Vec2 barrel, Vec2 direction) {
  positions = {barrel, barrel + direction * (BeamRange / 2), barrel + direction * BeamRange};
  if (BeamLineRenderer) {
    BeamLineRenderer->positions.assign(positions.begin(), positions.end());
    BeamLineRenderer->object->SetActive(true);
  }
  Damage(barrel, direction);
  co_await Seconds(kShown);
  if (BeamLineRenderer) BeamLineRenderer->object->SetActive(false);
}

void BeamRifleBehaviour::Damage(Vec2 barrel, Vec2 direction) {
  // With the default width of 0.05, the circle starts 0.07 ahead of the barrel and so clears it by
  // 0.02.
  std::vector<RayHit>& hits = Buffer();
  // Reaching as far as the beam is drawn.
  const int count = physics::CircleCastAll(barrel + direction * (BeamWidth + kCastGap), BeamWidth, direction,
                                           BeamRange, QueryFilter(LayersToHit).AtMost(kBufferSize), hits);
  // Whatever shares the rifle's root object is spared, so the beam does not harm the rifle or what
  // is attached under that root.
  const Ref<GameObject> root = object->Root();
  for (int i = 0; i < count; ++i) {
    const RayHit& hit = hits[i];
    if (!hit.object || hit.object->Root() == root || !Global::main) continue;
    const Ref<PhysicalBehaviour> body = Global::main->PhysicalObjectsInWorldByTransform.Find(hit.object);
    if (!body) continue;
    body->Ignite(Random::Value() > kForcedIgnition, hit.point);
    body->Temperature += kTargetHeat;
    hit.object->Send<msg::Break>(direction * DirectionalForce);
    if (const Ref<LimbBehaviour> limb = hit.object->GetComponent<LimbBehaviour>()) {
      // A limb that still has its joint is cut off; one without a joint is crushed instead. Other
      // bodies get the slice message.
      if (limb->HasJoint)
        limb->Slice();
      else
        limb->Crush();
    } else {
      hit.object->Send<msg::Slice>();
    }
    ExplosionCreator::Explode({.FragmentationRayCount = 5,
                               .Position = hit.point,
                               .Range = 2,
                               .FragmentForce = ExplosionForce,
                               .CreateParticlesAndSound = true,
                               .EffectSize = ExplosionCreator::EffectSize::Medium,
                               .DismemberChance = 0,
                               .BallisticShrapnelCount = 0});
    // Scaled by mass, so light and heavy bodies gain the same speed: a force of 3 gives 3 units a
    // second to a mass of 2 or of 20.
    if (body->rigidbody)
      body->rigidbody->AddImpulseAt(direction * DirectionalForce * body->rigidbody->Mass(), hit.point);
  }
}

}  // namespace game
