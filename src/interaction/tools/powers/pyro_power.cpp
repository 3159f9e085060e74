/*
 * Turns the drag action into a flame and works out what it burns. Frames move the flame to the
 * pointer and start or end the stream, while physics steps heat what lies near and measure how far
 * the pointer moved since the last step. A fast enough move becomes a blast: a cone of puffs for
 * show, and a fan of rays that push and char. `isHeld` ties the two halves together.
 */
#include "interaction/tools/powers/pyro_power.h"

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "interaction/input/input_system.h"
#include "interaction/tools/input_gates.h"
#include "world/view/camera_shake.h"

namespace game {
namespace {

constexpr int kMostIgnited = 8;
constexpr float kCharringRate = 0.1f;     // of the whole, per second
constexpr float kFlameTemperature = 400;  // degrees Celsius
// Per physics step, not per second. A body at 20 degrees passes the limit after ten steps, at 420.
constexpr float kHeatPerStep = 40;

constexpr float kSweepGain = 1.5f;
constexpr int kConePuffs = 50;
constexpr float kCharringPerRay = 0.2f;
constexpr float kShakeIntensity = 5;
constexpr float kShakeDistanceInfluence = 0.8f;

}  // namespace

COMPONENT(PyroPowerToolEntity) {
  type.Authored(FIELDS(ParticleSystem, LargePuff, DirectionalPuff, AudioSource, AudioSourceBlast, StartSound,
                       EndSound));
  type.Authored(FIELDS(Layers, Radius, RayCount, RayAngle, MinRange, Range, Force));
  type.Runtime(FIELDS(IsCurrentTool));
}
COMPONENT(PyroPowerTool) {}

void PyroPowerToolEntity::OnFrame() {
  if (!IsCurrentTool) return;
  // Before the gate, so that a release while the pointer is blocked still ends the stream.
  if (InputSystem::Up("drag")) StopStream();
  if (IsPointerBlocked()) return;
  object->SetPosition(Global::main->MousePosition);
  if (InputSystem::Down("drag")) StartStream();
}

void PyroPowerToolEntity::OnPhysicsStep() {
  if (!isHeld) return;
  IgniteNearby();

  const Vec2 pointer = Global::main->MousePosition;
  const Vec2 mouseMovement = (pointer - std::exchange(oldMousePos, pointer)) * kSweepGain;
  // Squaring makes fast sweeps reach much farther: with the default values, 1 unit in a step gives
  // 2.25, and 3 units give 20.25, cut to 20.
  const float range = Min(Range, LengthSquared(mouseMovement));
  if (range < MinRange)
    blastSoundAvailable = true;
  else
    Blast(Normalised(mouseMovement), range);
}

void PyroPowerToolEntity::StartStream() {
  isHeld = true;
  // A finger that comes down makes the pointer jump, which is no sweep.
  oldMousePos = Global::main->MousePosition;
  ParticleSystem->Play();
  AudioSource->Play();
  AudioSource->PlayOneShot(StartSound);
}

void PyroPowerToolEntity::StopStream() {
  // The tool also calls this when it is unchosen, held or not, and the end sound belongs only to a
  // stream that was running.
  if (!std::exchange(isHeld, false)) return;
  ParticleSystem->Stop();
  AudioSource->Stop();
  AudioSource->PlayOneShot(EndSound);
}

void PyroPowerToolEntity::IgniteNearby() const {
  const QueryFilter filter = QueryFilter(Layers).AtMost(kMostIgnited);
  for (Ref<Collider> collider : physics::OverlapCircle(Global::main->MousePosition, Radius, filter)) {
    const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(collider->object);
    if (!body) continue;
    body->Ignite(true);
    body->BurnProgress += Time::Delta() * kCharringRate;
    if (body->SimulateTemperature && body->Temperature < kFlameTemperature) body->Temperature += kHeatPerStep;
  }
}

void PyroPowerToolEntity::Blast(Vec2 direction, float range) {
  // One shake and one sound per sweep: a step below `MinRange` has to come before the next.
  if (std::exchange(blastSoundAvailable, false)) {
    CameraShakeBehaviour::main->Shake(kShakeIntensity, object->Position(), kShakeDistanceInfluence);
    AudioSourceBlast->PlayOneShot(AudioSourceBlast->clip);
  }
  ShowCone(direction, range);
  for (int i = 0; i < RayCount; ++i) {
    // With 32 rays over 25 degrees, the first goes 12.5 degrees to one side and the last 12.5 to
    // the other.
    const float share = InverseLerp(0, static_cast<float>(RayCount - 1), static_cast<float>(i));
    Scorch(Rotated(direction, RayAngle * (share - 0.5f)), range);
  }
}

void PyroPowerToolEntity::ShowCone(Vec2 direction, float range) const {
  // The flames are drawn tip up.
  const float rotation = AngleOf(direction) - 90;
  for (int i = 0; i < kConePuffs; ++i) {
    const float angle = RayAngle * (Random::Value() - 0.5f);
    const float share = Random::Value();
    // Puffs fade towards the far end: halfway out the strength is 0.75, at full range 0.
    const float strength = 1 - Square(share);
    DirectionalPuff->Emit({.position = object->Position() + Rotated(direction, angle) * share * range,
                           .color = Color{strength / 2, strength / 2, strength / 2, strength},
                           .rotation = rotation});
  }
}

void PyroPowerToolEntity::Scorch(Vec2 direction, float range) const {
  const std::optional<RayHit> hit = physics::Raycast(object->Position(), direction, range, Layers);
  const Ref<PhysicalBehaviour> body = hit ? PhysicalBehaviour::Of(hit->object) : nullptr;
  if (!body) return;
  LargePuff->Emit({.position = hit->point});
  // With the root, four times the mass gets twice the force, hence half the acceleration rather
  // than a quarter.
  body->rigidbody->AddForce(direction * range * Force * std::sqrt(body->rigidbody->Mass()));
  body->Ignite(true);
  body->BurnIntensity = 1;
  // Each ray adds its share, so a body struck by five of them gains 1 in a single step.
  body->BurnProgress += kCharringPerRay;
}

void PyroPowerTool::OnCreate() {
  entity = Instantiate(Load<Prefab>("Prefabs/PyroPowerEntity"), Global::main->MousePosition)
               ->GetComponent<PyroPowerToolEntity>();
}

void PyroPowerTool::OnToolUnchosen() {
  // Once `IsCurrentTool` is false, `OnFrame` no longer sees the release, and the physics step
  // would go on burning.
  entity->StopStream();
  entity->IsCurrentTool = false;
}

}  // namespace game
