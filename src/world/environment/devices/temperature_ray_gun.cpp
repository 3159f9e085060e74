/*
 * Fires a beam that changes the temperature of the body it hits. Each continuous use refills the
 * countdown `useHeat`, which the physics step drains: above zero the step casts the ray and runs
 * the effects, otherwise it stops them. The far end of the line moves with physics steps and the
 * near end with frames, which keeps the near end on its object between steps.
 */
#include "world/environment/devices/temperature_ray_gun.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/playing.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/queries.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/shapes/line_renderer.h"
#include "world/view/camera_shake.h"

namespace game {
namespace {

constexpr float kFiringTime = 0.1f;  // seconds after each continuous use
constexpr float kStartVolume = 1.5f;
constexpr float kShake = 0.05f;
/// Where a beam that hits nothing is drawn to.
constexpr float kOpenBeamLength = 100000;

void Shake(Vec2 position) {
  if (CameraShakeBehaviour::main) CameraShakeBehaviour::main->Shake(kShake, position, 1);
}

}  // namespace

COMPONENT(TemperatureRayGunBehaviour) {
  type.Saved(FIELDS(TemperatureDelta, Layers));
  type.Authored(FIELDS(InitialiseClip, PhysicalBehaviour, Muzzle, Impact, AudioSource, LineRenderer));
  type.Receives<msg::UseContinuous>(&TemperatureRayGunBehaviour::UseContinuous);
}

void TemperatureRayGunBehaviour::UseContinuous() {
  if (!enabled) return;
  // Holding the trigger refills the countdown before it runs below zero, so the starting clip is
  // not repeated while the beam sound plays.
  if (useHeat < 0 || !AudioSource->IsPlaying()) {
    PhysicalBehaviour->PlayClipOnce(InitialiseClip, kStartVolume);
    AudioSource->Play();
  }
  useHeat = kFiringTime;
}

void TemperatureRayGunBehaviour::OnPhysicsStep() {
  if (useHeat > 0)
    Fire();
  else
    StopFiring();
  // Tested before the countdown drops, so the line shows for exactly the steps that fired.
  LineRenderer->enabled = useHeat > 0;
  useHeat -= Time::Delta();
}

void TemperatureRayGunBehaviour::Fire() {
  Shake(object->Position());
  const GameObject& beam = *LineRenderer->object;
  const Vec2 origin = beam.Position();
  // A negative x scale means the gun is mirrored, so the beam is turned round to match.
  const Vec2 direction = beam.Right() * (object->WorldScale().x < 0 ? -1.f : 1.f);
  const std::optional<RayHit> hit = physics::Raycast(origin, direction, kInfinity, Layers);
  const Vec2 end = hit ? hit->point : origin + direction * kOpenBeamLength;
  if (hit) Shake(end);

  // Both points must exist before the line is enabled later in the step, since `OnFrame` writes
  // the first without checking the size.
  LineRenderer->positions.resize(2);
  LineRenderer->positions[1] = end;
  Impact->object->SetPosition(end);
  // The change applies once per physics step. A charge below 1 counts as 1, so an uncharged gun
  // adds `TemperatureDelta` itself and a charge of 3 adds three times that.
  if (hit) {
    if (const Ref<game::PhysicalBehaviour> target = PhysicalBehaviour::Of(hit->object);
        target && target->SimulateTemperature)
      target->Temperature += TemperatureDelta * Max(PhysicalBehaviour->Charge(), 1);
  }
  SetPlaying(*Impact, true);
  SetPlaying(*Muzzle, true);
}

void TemperatureRayGunBehaviour::StopFiring() {
  SetPlaying(*AudioSource, false);
  SetPlaying(*Impact, false);
  SetPlaying(*Muzzle, false);
}

void TemperatureRayGunBehaviour::OnFrame() {
  if (LineRenderer->enabled) LineRenderer->positions[0] = LineRenderer->object->Position();
}

void TemperatureRayGunBehaviour::OnDisable() {
  useHeat = 0;
  // Also called as it is destroyed, when its parts may have gone first.
  if (!AudioSource || !Impact || !Muzzle || !LineRenderer) return;
  StopFiring();
  LineRenderer->enabled = false;
}

}  // namespace game
