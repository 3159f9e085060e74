/*
 * RocketLauncherBehaviour and TankBarrelBehaviour make a new projectile at the muzzle, while
 * ShardThrowerBehaviour pushes a body that already exists. A rocket with LaunchedRocketBehaviour
 * needs no impulse: OnPhysicsStep updates its slowdown, and OnFrame turns Heading and Speed into a
 * step, casts a ray along it, and either moves the object or calls Burst. The launcher and the
 * rocket share no state, so a rocket's flight depends on its own fields and surroundings.
 */
#include "weapons/launchers/rocket_launcher.h"

#include "core/behaviours/timers.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "machines/signals/activation_propagation.h"
#include "weapons/ballistics/shot.h"
#include "world/environment/water.h"
#include "world/view/camera_shake.h"

namespace game {
namespace {

constexpr float kWobbleReach = 0.25f;
constexpr float kSmokeLinger = 5;  // seconds
constexpr float kRocketDamage = 35;
constexpr float kBlastStandOff = 0.05f;
constexpr float kSeedRange = 1000;

constexpr float kMuzzleBlastForce = 3;
constexpr float kMuzzleBlastRange = 10;
constexpr float kShellTemperature = 300;  // degrees

}  // namespace

COMPONENT(RocketLauncherBehaviour) {
  type.Authored(FIELDS(Projectile, AudioSource, LaunchingSounds));
  type.Saved(FIELDS(ScreenShakeIntensity, barrelPosition, barrelDirection));
  type.Receives<msg::Use>(&RocketLauncherBehaviour::Use);
}

void RocketLauncherBehaviour::Use(const ActivationPropagation&) {
  if (!enabled) return;
  const Vec2 muzzle = BarrelPosition();
  if (AudioSource)
    AudioSource->PlayOneShot(LaunchingSounds.empty() ? AudioSource->clip
                                                     : Utils::PickRandom(LaunchingSounds));
  if (CameraShakeBehaviour::main) CameraShakeBehaviour::main->Shake(ScreenShakeIntensity, muzzle);
  // Turning the rocket is enough to aim it, since its flight follows its own right axis.
  if (Projectile) Instantiate(Projectile, muzzle)->SetRight(BarrelDirection());
}

COMPONENT(LaunchedRocketBehaviour) {
  type.Saved(FIELDS(UnitsPerSecond, AccelerationPerSecond, MaxSpeed, WaterSlowdown, ImmobilityFieldSlowdown,
                    ImmobiltyFieldLayer, WobbleIntensity, Explosion));
  type.Authored(FIELDS(relevantSystem));
}

void LaunchedRocketBehaviour::OnCreate() {
  // Shifts the noise that Heading reads, so that rockets in the air together do not wobble in
  // step.
  Seed = Random::Range(0, kSeedRange);
  mask = {Layer::Objects, Layer::Bounds};
}

// The slowdown compounds for as long as the rocket is held: at 0.8 the multiplier goes 0.8, 0.64,
// 0.512 over three steps. One step outside the field puts it straight back to 1. An empty layer
// mask skips the query, and one overlap is enough to count as held.
void LaunchedRocketBehaviour::OnPhysicsStep() {
  const bool held =
      ImmobiltyFieldLayer.bits != 0 &&
      !physics::OverlapPoint(object->Position(), QueryFilter(ImmobiltyFieldLayer).AtMost(1)).empty();
  speedMultiplier = held ? speedMultiplier * ImmobilityFieldSlowdown : 1;
}

// Noise of 0..1 is mapped to -1..1, so at an intensity of 1 each component shifts by up to about
// 0.25 before normalising. The offset is added to the right axis afresh at each call and the
// object is not turned, so the rocket weaves about a fixed course.
Vec2 LaunchedRocketBehaviour::Heading() const {
  Vec2 heading = object->Right();
  if (WobbleIntensity > 0) {
    const float t = Time::Now();
    heading.x += kWobbleReach * WobbleIntensity * (2 * PerlinNoise(0, 2 * t + Seed) - 1);
    heading.y += kWobbleReach * WobbleIntensity * (2 * PerlinNoise(2 * t - Seed, 5) - 1);
  }
  // A strong wobble can cancel the axis; the zero vector then holds the rocket still for the frame
  // instead of dividing by almost nothing.
  return Length(heading) <= 0.00001f ? Vec2() : Normalised(heading);
}

float LaunchedRocketBehaviour::Speed() const {
  const float water = WaterBehaviour::IsPointUnderWater(object->Position()) ? WaterSlowdown : 1;
  // The cap comes after the slowdowns. With the defaults, 10 s of flight give 1 + 0.5 * 10 = 6, or
  // 4.8 in water. Flight time goes on counting inside a field, so a freed rocket resumes at the
  // speed it would have had.
  return Min(MaxSpeed, water * speedMultiplier * (UnitsPerSecond + AccelerationPerSecond * f));
}

void LaunchedRocketBehaviour::OnFrame() {
  const Vec2 heading = Heading();
  const float distance = Speed() * Time::Delta();
  const Vec2 position = object->Position();
  // The ray covers exactly the step about to be taken, so a fast rocket cannot pass through
  // something thin: at 80 units per second a frame of 0.02 s moves it 1.6 units.
  if (const std::optional<RayHit> hit =
          physics::Raycast(position, heading, distance, QueryFilter(mask).WithoutTriggers()))
    Burst(*hit, heading * distance);
  else
    object->SetPosition(position + heading * distance);
  // Counted after the move, so the first frame flies at UnitsPerSecond without acceleration.
  f += Time::Delta();
}

void LaunchedRocketBehaviour::Burst(const RayHit& hit, Vec2 step) {
  // The smoke must leave the rocket before the rocket is destroyed, or it would go with it. It
  // stops emitting and is given its own time to fade.
  if (relevantSystem) {
    relevantSystem->object->SetParent(nullptr);
    relevantSystem->Stop();
    relevantSystem->object->GetOrAddComponent<DeleteAfterTime>()->Life = kSmokeLinger;
  }
  Destroy(object);
  ExplosionCreator::ExplosionParameters blast = Explosion;
  // Lifts the blast just off the surface: a hit at x = 10 on a face whose normal is (-1, 0) puts
  // it at 9.95. The parameters are a copy, so the configured ones keep their values.
  blast.Position = hit.point + kBlastStandOff * hit.normal;
  ExplosionCreator::Explode(blast);
  if (!hit.object) return;
  const Shot shot{hit.normal, hit.point, kRocketDamage, true, {}};
  hit.object->Send<msg::Shot>(shot);
  hit.object->Send<msg::ExitShot>(shot);
  hit.object->Send<msg::Break>(step);
}

COMPONENT(TankBarrelBehaviour) {
  type.Authored(FIELDS(Projectile, muzzleFlash, myRigidBody, foleyAudioSource, RecoilIntensity));
  type.Saved(FIELDS(barrelPosition, barrelDirection, foleyVolume));
  type.Receives<msg::Use>(&TankBarrelBehaviour::Use);
}

void TankBarrelBehaviour::Use(const ActivationPropagation&) {
  // Without a projectile there is no blast, flash or recoil either.
  if (!enabled || !Projectile) return;
  const Vec2 muzzle = BarrelPosition();
  const Ref<GameObject> shell = Instantiate(Projectile, muzzle);
  // The shell is already at the muzzle when the pulse goes off.
  ExplosionCreator::CreatePulseExplosion(muzzle, kMuzzleBlastForce, kMuzzleBlastRange, false, true);
  shell->SetRight(BarrelDirection());
  if (const Ref<PhysicalBehaviour> body = shell->GetComponent<PhysicalBehaviour>())
    body->Temperature = kShellTemperature;
  // The scale's sign turns the kick round for a mirrored barrel, and its size strengthens it: an
  // intensity of 15 at a scale of 2 gives 30. The kick runs along the object's right axis,
  // whatever barrelDirection says.
  if (myRigidBody) myRigidBody->AddImpulse(-object->Right() * RecoilIntensity * object->WorldScale().x);
  if (muzzleFlash) Instantiate(muzzleFlash, muzzle)->SetRight(BarrelDirection());
}

// The absolute value makes turning either way sound alike. While the body is not dynamic, the
// volume keeps its last value.
void TankBarrelBehaviour::OnPhysicsStep() {
  if (myRigidBody && myRigidBody->IsDynamic() && foleyAudioSource)
    foleyAudioSource->volume = std::abs(foleyVolume * myRigidBody->AngularVelocity());
}

COMPONENT(ShardThrowerBehaviour) {
  type.Saved(FIELDS(barrelPosition, barrelDirection, Projectile, PhysicalBehaviour, Rope, BaseLaunchForce));
  type.Authored(FIELDS(ThrowSounds));
  type.Receives<msg::Use>(&ShardThrowerBehaviour::Use);
}

// Both bodies must be present, because they get equal and opposite impulses: a base force of 1
// with a charge of 4 pushes each with 5. The same projectile is flung at each use.
void ShardThrowerBehaviour::Use(const ActivationPropagation&) {
  if (!Projectile || !Projectile->rigidbody || !PhysicalBehaviour || !PhysicalBehaviour->rigidbody) return;
  const float force = BaseLaunchForce + PhysicalBehaviour->Charge();
  const Vec2 impulse = object->Right() * force;
  Projectile->rigidbody->AddImpulse(impulse);
  PhysicalBehaviour->rigidbody->AddImpulse(-impulse);
  PhysicalBehaviour->PlayClipOnce(Utils::PickRandom(ThrowSounds));
}

}  // namespace game
