/*
 * Aims a launcher's bouncing laser and flies the missile it launches. The sight casts in each
 * physics step and keeps the laser's end point and, if the last body hit is on the lock layer, a
 * target. On launch `TransferTarget` casts again and hands both to the missile. After a delay the
 * missile climbs by `ArcHeight`, then steers by torque towards the target or, without one, the
 * fixed point. Once it has taken off, a hard contact or strong shot explodes it; an EMP hit ends
 * its powered flight.
 */
#include "weapons/launchers/javelin.h"

#include "core/behaviours/timers.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/shapes/line_renderer.h"
#include "weapons/ballistics/shot.h"
#include "weapons/explosions/explosion_creator.h"
#include "weapons/launchers/projectile_launcher.h"
#include "world/environment/water.h"
#include "world/view/camera_shake.h"

namespace game {
namespace {

constexpr float kLaserReach = 15000;
constexpr int kLaserBounces = 64;

constexpr float kTakeOffShake = 6;
constexpr float kSpinDamping = 0.92f;
constexpr float kFinDrag = 3;
/// Squared relative speed of a contact that sets it off.
constexpr float kImpactSpeedSquared = 600;
constexpr float kShotDamageToExplode = 40;
constexpr float kTrailLinger = 5;  // seconds

}  // namespace

COMPONENT(JavelinBehaviour) {
  type.Authored(FIELDS(RayStart, ProjectileLauncher, PhysicalBehaviour, LockOnLayer, LayerMask, LockedOnClip,
                       Laser, LockingColor, LockedColor));
}

void JavelinBehaviour::OnFirstFrame() {
  if (Laser) {
    Laser->worldSpace = true;
    // Both points start at the launcher, so the line has no length until a cast replaces them.
    Laser->positions.assign(2, object->Position());
    Laser->SetColor(LockingColor);
  }
  if (ProjectileLauncher) {
    ProjectileLauncher->OnLaunch.Add(this, &JavelinBehaviour::TransferTarget);
    subscribed = true;
  }
}

void JavelinBehaviour::OnDestroy() {
  // `subscribed` records that the handler was added, so a launcher assigned later is not asked to
  // remove one.
  if (subscribed && ProjectileLauncher) ProjectileLauncher->OnLaunch.Remove(this);
}

void JavelinBehaviour::OnEnable() {
  // Cast before the line is shown, so that it does not appear where it pointed when disabled.
  CastLaser();
  if (Laser) Laser->enabled = true;
}

void JavelinBehaviour::OnDisable() {
  if (Laser) Laser->enabled = false;
}

void JavelinBehaviour::OnPhysicsStep() {
  // Coloured from the previous cast, so the colour follows a change of lock one step later.
  if (Laser) Laser->SetColor(target ? LockedColor : LockingColor);
  CastLaser();
}

void JavelinBehaviour::CastLaser() {
  // Returning here leaves the last end point and target as they were.
  if (!PhysicalBehaviour || !PhysicalBehaviour->rigidbody || !RayStart) return;
  hits.clear();
  // The sight's point mirrors with the launcher; its direction does too, as every barrel's does.
  const Vec2 start = PhysicalBehaviour->object->TransformPoint(RayStart->LocalPosition());
  const Vec2 direction = RayStart->Right() * (object->LocalScale().x < 0 ? -1.f : 1.f);
  Utils::GetLaserEndPoint(start, direction, hits, LayerMask, kLaserReach, kLaserBounces);

  positions.clear();
  positions.push_back(RayStart->Position());
  for (const Utils::LaserHit& hit : hits) positions.push_back(hit.point);
  if (Laser) Laser->positions = positions;

  endPoint = hits.empty() ? Vec2() : hits.back().point;
  // Only the final hit can be locked, so surfaces that the laser bounces off on the way are passed
  // over, and a target may be found round a corner.
  const Ref<game::PhysicalBehaviour> last = hits.empty() ? nullptr : hits.back().physicalBehaviour;
  // `LockOnLayer` is compared as a single layer's number, whereas `LayerMask` goes to the cast.
  if (last && static_cast<int>(last->object->GetLayer()) == LockOnLayer) {
    // Sounds only when the target changes; otherwise it would play in every physics step of a
    // lock.
    if (last != target) PhysicalBehaviour->PlayClipOnce(LockedOnClip);
    target = last;
  } else {
    target = nullptr;
  }
}

void JavelinBehaviour::TransferTarget(Ref<ProjectileLauncherBehaviour>, Ref<GameObject> launched) {
  const Ref<JavelinMissileBehaviour> missile =
      launched ? launched->GetComponent<JavelinMissileBehaviour>() : nullptr;
  if (!missile) {
    LogWarning("This missile launcher is not launching missiles...");
    return;
  }
  // The launcher may have moved since the last physics step, so the missile gets a fresh aim.
  CastLaser();
  missile->StaticTargetPoint = endPoint;
  missile->Target = target;
}

ENUM(JavelinMissileBehaviour::MissileStage, VerticalTakeOff, TargetedStrike);

COMPONENT(JavelinMissileBehaviour) {
  type.Saved(FIELDS(Rigidbody, LocalDirection, AudioSource, Fins, StaticTargetPoint, Target,
                    TrailParticleEffect, TakeOffDelay, ForceIntensity, ArcHeight,
                    VerticalLiftoffRotationStrength, AimingStrength, Glow));
  type.Authored(FIELDS(TakeOffSound, FinExtendCurve, ExplosionEffect, SparkEffect));
  type.Receives<msg::OnCollisionEnter2D>(&JavelinMissileBehaviour::OnCollisionEnter2D);
  type.Receives<msg::Shot>(&JavelinMissileBehaviour::Shot);
  type.Receives<msg::OnEMPHit>(&JavelinMissileBehaviour::OnEMPHit);
}

void JavelinMissileBehaviour::OnFirstFrame() {
  stage = MissileStage::VerticalTakeOff;
  creationTime = Time::Now();
  if (TrailParticleEffect) TrailParticleEffect->object->SetActive(false);
  // An EMP hit that came before the first frame keeps the missile from ever starting.
  if (!broken) StartRoutine(TakeOff());
}

Routine JavelinMissileBehaviour::TakeOff() {
  co_await Seconds(TakeOffDelay);
  // Read after the delay, so the climb is measured from where the engine starts: from height 10
  // with an `ArcHeight` of 30, the strike begins above 40.
  const float startHeight = object->Position().y;
  if (TrailParticleEffect) TrailParticleEffect->object->SetActive(true);
  // Opens the way for both `OnPhysicsStep` and `Explode`, which do nothing before it.
  takenOff = true;
  if (AudioSource) {
    AudioSource->PlayOneShot(TakeOffSound);
    AudioSource->Play();
  }
  if (CameraShakeBehaviour::main) CameraShakeBehaviour::main->Shake(kTakeOffShake, object->Position());
  stage = MissileStage::VerticalTakeOff;
  if (Rigidbody) Rigidbody->SetGravityScale(0);
  while (object->Position().y <= startHeight + ArcHeight) co_await NextStep();
  stage = MissileStage::TargetedStrike;
}

void JavelinMissileBehaviour::OnFrame() {
  if (Fins) Fins->SetLocalScale({1, FinExtendCurve.Evaluate(Time::Now() - creationTime)});
}

Vec2 JavelinMissileBehaviour::TargetPosition() const {
  return Target ? Target->object->Position() : StaticTargetPoint;
}

void JavelinMissileBehaviour::OnPhysicsStep() {
  if (broken || !takenOff || !Rigidbody) return;
  Steer();
  // Damps the spin so that the steering torque settles on its heading instead of swinging past it:
  // ten steps alone would leave about 43 per cent.
  Rigidbody->SetAngularVelocity(Rigidbody->AngularVelocity() * kSpinDamping);
  // Relative to the missile, so the thrust turns with it.
  Rigidbody->AddRelativeForce(LocalDirection * ForceIntensity);
  HandleAerodynamics();
}

void JavelinMissileBehaviour::Steer() {
  const float heading = object->Rotation();
  if (stage == MissileStage::VerticalTakeOff) {
    // The torque is proportional to the angle still to turn and fades to nothing as the missile
    // points straight up.
    Rigidbody->AddTorque(VerticalLiftoffRotationStrength * DeltaAngle(heading, 90));
    return;
  }
  const Vec2 aim = TargetPosition();
  const Vec2 position = object->Position();
  const float speed = Length(Rigidbody->Velocity());
  // Standing still it cannot know how long the flight takes, so it aims where the target is.
  Vec2 lead;
  // Estimates the flight time from the present distance and speed: 100 units at 50 a second is 2
  // seconds, so a target moving at 10 is led by 20. Steer repeats this each step, so the estimate
  // improves on the way.
  if (Target && Target->rigidbody && speed > 0)
    lead = Distance(aim, position) / speed * Target->rigidbody->Velocity();
  const Vec2 toward = lead + aim - position;
  // So short a vector gives no useful angle to steer by.
  if (Length(toward) <= 0.00001f) return;
  Rigidbody->AddTorque(AimingStrength * DeltaAngle(heading, AngleOf(toward)));
}

void JavelinMissileBehaviour::HandleAerodynamics() {
  const Vec2 up = object->Up();
  const Vec2 velocity = Rigidbody->Velocity();
  const float speed = Length(velocity);
  // At rest the x axis stands in only to avoid dividing by zero; the force is zero then anyway.
  const Vec2 along = speed > 0 ? velocity / speed : Vec2(1, 0);
  // Resists sideways slip alone, so the flight path bends towards the nose. At speed 20 and 30
  // degrees off it, the slip is 10 and the force 30 at scale 1; flying straight ahead it is zero.
  Rigidbody->AddForce(up * speed * std::abs(object->LocalScale().x) * (-kFinDrag * Dot(up, along)));
}

void JavelinMissileBehaviour::OnCollisionEnter2D(const Collision& collision) {
  // Compares squares to spare a root; the threshold is a speed of about 24.5.
  if (LengthSquared(collision.relativeVelocity) >= kImpactSpeedSquared) Explode();
}

void JavelinMissileBehaviour::Shot(const game::Shot& shot) {
  // Exactly 40 is not enough, and a machine gun shell's shot of 35 falls short.
  if (shot.damage > kShotDamageToExplode) Explode();
}

void JavelinMissileBehaviour::Explode() {
  // Before take-off, knocks against the launcher or ground cannot set it off.
  if (exploded || !takenOff) return;
  // Set before the blasts, so a shot or contact that they cause cannot explode the missile twice.
  exploded = true;
  if (Glow) Glow->SetActive(false);
  const Vec2 position = object->Position();
  const bool underWater = WaterBehaviour::IsPointUnderWater(position);
  ExplosionCreator::CreateExplosionWithWater(underWater,
                                             {.FragmentationRayCount = 64,
                                              .Position = position,
                                              .Range = 40,
                                              .FragmentForce = 90,
                                              .EffectSize = ExplosionCreator::EffectSize::Medium});
  ExplosionCreator::CreatePulseExplosion(position, 2, 40, false, true);
  if (ExplosionEffect && !underWater) Instantiate(ExplosionEffect, position);
  if (TrailParticleEffect) {
    // Detached before the missile is destroyed, or the trail would vanish with it; it stops
    // emitting and is deleted after 5 seconds.
    TrailParticleEffect->object->SetParent(nullptr);
    TrailParticleEffect->Stop();
    TrailParticleEffect->object->GetOrAddComponent<DeleteAfterTime>()->Life = kTrailLinger;
  }
  Destroy(object);
}

void JavelinMissileBehaviour::OnEMPHit() {
  if (!broken && SparkEffect) Instantiate(SparkEffect, object->Position());
  // Set after the spark test, so a second EMP hit makes no more sparks. It ends thrust and
  // steering but does not block `Explode`: a missile already in flight can still go off when it
  // lands hard.
  broken = true;
  // Cancels a pending take-off, which would otherwise turn the trail and sound back on.
  StopAllRoutines();
  if (AudioSource) AudioSource->Stop();
  if (TrailParticleEffect) TrailParticleEffect->object->SetActive(false);
  // Undoes the zero set at take-off, so the dead missile falls.
  if (Rigidbody) Rigidbody->SetGravityScale(1);
}

}  // namespace game
