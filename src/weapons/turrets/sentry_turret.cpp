/*
 * Runs a standing turret as two cooperating components. SentryTurretBehaviour takes targets from
 * trigger messages and moves its State between idle, firing, searching and panicking in the
 * physics step; it also handles the voice, being knocked over and exploding.
 * SentryTurretGunBehaviour reads that State and DirectTarget to drive the hinge, time the shots
 * and trim the aiming beam. The body in turn asks the gun for its barrel position when it checks
 * the line of sight.
 */
#include "weapons/turrets/sentry_turret.h"

#include "bodies/alive_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "core/breakage/destroyable.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/lasers.h"
#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"
#include "weapons/ballistics/shot.h"
#include "weapons/firearms/can_shoot.h"
#include "world/view/camera_shake.h"

namespace game {
namespace {

constexpr float kSightReach = 100;
constexpr int kSightSteps = 8;

constexpr float kOnFireChatter = 0.9f;
constexpr float kBurnOut = 0.9f;
constexpr float kMeltdown = 2500;  // degrees
constexpr float kOvercharge = 500;

/// Of a voice line where one may come.
constexpr float kChattiness = 0.2f;
constexpr float kPingInterval = 1.1f;     // seconds
constexpr float kAlarmInterval = 0.135f;  // seconds
constexpr float kAlarmVolume = 0.2f;
constexpr float kSearchTime = 4;  // seconds
constexpr float kLurch = 110;     // squared change of velocity in a step
/// Its up axis this near to pointing down the gravity counts as knocked over.
constexpr float kTipped = -0.4f;
constexpr float kPanicTime = 1;  // seconds
constexpr float kExplosionShake = 10;

constexpr float kAimGain = 3;
constexpr float kRestingTurn = 25;    // degrees a second
constexpr float kTrackingTurn = 35;   // degrees a second
constexpr float kFirstShotDelay = 1;  // seconds
constexpr float kSearchSweep = 45;    // degrees
constexpr int kBeamHits = 4;

}  // namespace

ENUM(SentryTurretAIState, Idle, Firing, Searching, Panicking);

COMPONENT(SentryTurretControllable) {}

COMPONENT(SentryTurretBehaviour) {
  type.Authored(FIELDS(TargetAcquired, TargetLost, Flying, ShotAt, OnFire, Tipped, Retiring, Alarm, Ping,
                       Active, PistonDeploy, PistonRetract, turretGun, SeeTrigger, BlockingLayers,
                       AudioSource));
  // The targets are not saved. A turret loaded in the Firing state starts searching at its first
  // step, unless a trigger message has given it a target by then.
  type.Saved(FIELDS(State, disabled));
  type.Operations(METHODS(Disable, Panic, Explode));
  type.Receives<msg::OnTriggerStay2D>(&SentryTurretBehaviour::OnTriggerStay2D);
  type.Receives<msg::OnTriggerExit2D>(&SentryTurretBehaviour::OnTriggerExit2D);
  type.Receives<msg::Shot>(&SentryTurretBehaviour::Shot);
  type.Receives<msg::OnEMPHit>(&SentryTurretBehaviour::OnEMPHit);
}

void SentryTurretBehaviour::OnCreate() {
  phys = object->GetComponent<PhysicalBehaviour>();
  rb = object->GetComponent<Rigidbody>();
}

void SentryTurretBehaviour::OnFirstFrame() {
  // Only the flag is restored from a save, so the gun has to be switched off again here.
  if (disabled && turretGun) turretGun->Disable();
}

void SentryTurretBehaviour::OnFrame() {
  // soundTimer is shared by the alarm and the search ping. deathTimer measures one unbroken spell
  // of panic and falls to 0 in any other state.
  soundTimer += Time::Delta();
  deathTimer = State == SentryTurretAIState::Panicking ? deathTimer + Time::Delta() : 0;
}

// Speech takes over the source's clip, so a new line replaces the last. Alarms and pings use
// PlayOneShot and leave the clip alone.
void SentryTurretBehaviour::Say(const std::vector<Asset<AudioClip>>& set) {
  if (set.empty() || !AudioSource) return;
  AudioSource->clip = Utils::PickRandom(set);
  AudioSource->Play();
}

// Casts from the barrel and judges the first thing that stops the ray. With ownTransformOnly it
// must be that very limb, and a ray that hits nothing fails; this is the test for taking a target.
// Without it, a ray that hits nothing, something with no PhysicalBehaviour or any part of the
// limb's tree passes; this looser test is for keeping one, so an arm in front of the torso does
// not break contact.
bool SentryTurretBehaviour::Sees(Vec2 toward, Ref<GameObject> limb, bool ownTransformOnly) const {
  if (!turretGun || LengthSquared(toward) <= 0.00001f) return false;
  const Utils::LaserHit result = Utils::MaterialAwareRaycast(turretGun->BarrelPosition(), Normalised(toward),
                                                             kSightReach, BlockingLayers, kSightSteps);
  if (!result.hit) return !ownTransformOnly;
  const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(result.hit->object);
  if (ownTransformOnly) return body && !body->isDisintegrated && body->object == limb;
  return !body || body->object->IsWithin(limb->Root());
}

void SentryTurretBehaviour::OnTriggerStay2D(Ref<Collider> other) {
  if (disabled || !other) return;
  const Ref<LimbBehaviour> limb = other->object->GetComponent<LimbBehaviour>();
  if (!limb || !limb->IsConsideredAlive()) return;
  const Ref<AliveBehaviour> living = limb->object->Root()->GetComponent<AliveBehaviour>();
  if (!living || !living->IsAlive()) return;
  if (!Sees(limb->object->Position() - object->Position(), limb->object, true)) return;

  // A visible torso always takes over, and any limb will do when there is no target. Otherwise a
  // limb must belong to someone else and be nearer: with the target 5 away, another's arm at 4
  // wins, while the same one's arm changes nothing.
  if (limb->RoughClassification == LimbBehaviour::BodyPart::Torso || !target) return SetTarget(limb);
  if (living != target && directTarget &&
      DistanceSquared(limb->object->Position(), object->Position()) <
          DistanceSquared(directTarget->Position(), object->Position()))
    SetTarget(limb);
}

void SentryTurretBehaviour::OnTriggerExit2D(Ref<Collider> other) {
  // Other limbs of the target may leave the trigger without ending the pursuit.
  if (other && directTarget && other->object == directTarget) ClearTarget();
}

// The three fields describe one target and are set and cleared together; StepFiring treats any
// missing one as a lost target.
void SentryTurretBehaviour::SetTarget(Ref<LimbBehaviour> limb) {
  target = limb->object->Root()->GetComponent<AliveBehaviour>();
  limbTarget = limb;
  directTarget = limb->object;
}

void SentryTurretBehaviour::ClearTarget() {
  target = nullptr;
  limbTarget = nullptr;
  directTarget = nullptr;
}

void SentryTurretBehaviour::Shot(const game::Shot&) {
  if (!disabled) Say(ShotAt);
}

void SentryTurretBehaviour::OnEMPHit() { Explode(); }

void SentryTurretBehaviour::Disable() {
  disabled = true;
  if (turretGun) turretGun->Disable();
}

void SentryTurretBehaviour::Panic() { Say(Flying); }

void SentryTurretBehaviour::Activate() {
  State = SentryTurretAIState::Firing;
  if (AudioSource) {
    AudioSource->PlayOneShot(Active);
    AudioSource->PlayOneShot(PistonDeploy);
  }
  if (Random::Value() > kChattiness) Say(TargetAcquired);
}

void SentryTurretBehaviour::StartSearching() {
  State = SentryTurretAIState::Searching;
  if (Random::Value() > kChattiness) Say(TargetLost);
}

void SentryTurretBehaviour::Retire() {
  State = SentryTurretAIState::Idle;
  Say(Retiring);
  if (AudioSource) AudioSource->PlayOneShot(PistonRetract);
}

void SentryTurretBehaviour::SoundAlarm() {
  if (soundTimer <= kAlarmInterval) return;
  soundTimer = 0;
  if (AudioSource) AudioSource->PlayOneShot(Alarm, kAlarmVolume);
}

// Losing sight only clears the target here; the state stays Firing until the next step finds the
// fields empty and starts the search. A death goes straight to Idle instead, without searching.
void SentryTurretBehaviour::StepFiring() {
  if (!target || !limbTarget || !directTarget) {
    timeStartedSearching = Time::Now();
    StartSearching();
    return;
  }
  const bool blocked = !Sees(directTarget->Position() - object->Position(), directTarget, false);
  if (!limbTarget->IsConsideredAlive()) {
    Retire();
    ClearTarget();
  } else if (blocked || !target->IsAlive()) {
    // Read before ClearTarget, which sets target to null.
    const bool died = !target->IsAlive();
    ClearTarget();
    if (died) Retire();
  }
}

void SentryTurretBehaviour::OnPhysicsStep() {
  if (phys) {
    // About one step in ten passes the draw, and only while the source is silent, so lines don't
    // cut each other off.
    if (phys->OnFire() && Random::Value() > kOnFireChatter && AudioSource && !AudioSource->IsPlaying())
      Say(OnFire);
    // Checked before the disabled test, so a turret that is switched off can still blow up.
    if (phys->BurnProgress > kBurnOut || phys->Temperature > kMeltdown || phys->Charge() > kOvercharge)
      return Explode();
  }
  if (disabled) {
    State = SentryTurretAIState::Idle;
    return;
  }
  switch (State) {
    case SentryTurretAIState::Idle:
      if (target) Activate();
      break;
    case SentryTurretAIState::Firing:
      StepFiring();
      // StepFiring may have just left the Firing state, and then no alarm should sound.
      if (State == SentryTurretAIState::Firing) SoundAlarm();
      break;
    case SentryTurretAIState::Searching:
      if (soundTimer > kPingInterval) {
        soundTimer = 0;
        if (AudioSource) AudioSource->PlayOneShot(Ping);
      }
      if (Time::Now() - timeStartedSearching > kSearchTime) Retire();
      // Comes after the time-out, so a target found in the very step that the search ends still
      // activates the turret.
      if (target) Activate();
      break;
    case SentryTurretAIState::Panicking: SoundAlarm(); break;
  }

  const Vec2 velocity = rb ? rb->Velocity() : Vec2();
  // The change must exceed about 10.5 units a second in one step, the root of 110, and the turret
  // must be speeding up. A hard landing, which slows it, doesn't count.
  if (LengthSquared(velocity - oldVelocity) > kLurch && LengthSquared(velocity) > LengthSquared(oldVelocity))
    Panic();

  const Vec2 gravity = physics::Gravity();
  const Vec2 down = LengthSquared(gravity) > 0 ? Normalised(gravity) : Vec2();
  // An upright turret gives -1 and one on its side 0; the limit of -0.4 lies about 66 degrees from
  // upright. Standing after the switch, this overrides whatever state was chosen there.
  if (Dot(object->Up(), down) > kTipped) {
    State = SentryTurretAIState::Panicking;
    if (deathTimer > kPanicTime) {
      Say(Tipped);
      Disable();
    }
  } else if (deathTimer > kPanicTime) {
    State = SentryTurretAIState::Idle;
  }
  oldVelocity = velocity;
}

// The debris takes over the place, rotation, scale, physical properties and undo entry of the
// turret. Destroy comes last because the steps before it still read from the object.
void SentryTurretBehaviour::Explode() {
  // A second physics step or pulse before the removal would make a second blast and a second heap.
  if (exploded) return;
  exploded = true;
  const Vec2 position = object->Position();
  if (CameraShakeBehaviour::main) CameraShakeBehaviour::main->Shake(kExplosionShake, position);
  Instantiate(Load<Prefab>("Prefabs/Explosion"), position);
  const Ref<GameObject> debris =
      Instantiate(Load<Prefab>("Prefabs/SentryTurretDebris"), position, object->Rotation());
  debris->SetLocalScale(object->LocalScale());
  DestroyableBehaviour::ApplyAncestorProperties(rb, phys, {}, debris);
  DestroyableBehaviour::ReplaceUndoEntryWith(object, debris);
  Destroy(object);
}

COMPONENT(SentryTurretGunBehaviour) { type.Authored(FIELDS(turretJoint, firearmBehaviour, sentryBehaviour)); }

Vec2 SentryTurretGunBehaviour::BarrelPosition() const {
  return firearmBehaviour ? firearmBehaviour->BarrelPosition() : object->Position();
}

void SentryTurretGunBehaviour::OnCreate() {
  beam = object->GetComponent<LineRenderer>();
  // The beam is trimmed in local space and needs two ends, so any other line is left untrimmed.
  // Both ends are kept because TrimBeam overwrites the last point, and a shortened beam could not
  // grow back without the original.
  if (beam && !beam->worldSpace && beam->positions.size() >= 2) {
    beamStart = beam->positions.front();
    beamEnd = beam->positions.back();
  } else {
    beam = nullptr;
  }
}

void SentryTurretGunBehaviour::Disable() {
  // Looks the line up again instead of using beam, which is null for a line that OnCreate did not
  // accept.
  if (const Ref<LineRenderer> line = object->GetComponent<LineRenderer>()) line->enabled = false;
}

// Ends the beam at the first thing outside the turret's own tree. Taking the first such hit relies
// on LinecastAll listing the nearest first.
void SentryTurretGunBehaviour::TrimBeam() {
  const Vec2 from = object->TransformPoint(beamStart);
  const Vec2 to = object->TransformPoint(beamEnd);
  const LayerMask layers = sentryBehaviour ? sentryBehaviour->BlockingLayers : LayerMask::All();
  const QueryFilter filter = QueryFilter(layers).WithoutTriggers();
  const Ref<GameObject> own = object->Root();
  Vec2 end = to;
  // A cast skips what it starts in, so a beam that starts inside a wall is not drawn at all.
  for (const Ref<Collider>& collider : physics::OverlapPoint(from, filter.AtMost(kBeamHits)))
    if (collider && !collider->object->IsWithin(own)) end = from;
  if (end != from)
    for (const RayHit& hit : physics::LinecastAll(from, to, filter.AtMost(kBeamHits)))
      if (hit.object && !hit.object->IsWithin(own)) {
        end = hit.point;
        break;
      }
  beam->positions.back() = object->InverseTransformPoint(end);
}

void SentryTurretGunBehaviour::OnFrame() {
  if (beam && beam->enabled) TrimBeam();
  if (!sentryBehaviour) return;
  const SentryTurretAIState state = sentryBehaviour->State;
  // The timer stops in the other states but keeps its value; only a shot sets it back to 0.
  if (state == SentryTurretAIState::Firing || state == SentryTurretAIState::Panicking) timer += Time::Delta();
}

void SentryTurretGunBehaviour::OnPhysicsStep() {
  if (!sentryBehaviour || !turretJoint) return;
  const float angle = turretJoint->JointAngle();
  const float now = Time::Now();
  switch (sentryBehaviour->State) {
    case SentryTurretAIState::Idle:
      canFire = false;
      // Turns back to the hinge's zero, slowing as it gets close: 5 degrees off gives a speed of
      // 15, and 10 degrees off is held to 25.
      turretJoint->SetMotorSpeed(Clamp(kAimGain * DeltaAngle(angle, 0), -kRestingTurn, kRestingTurn));
      break;
    case SentryTurretAIState::Firing: {
      const Ref<GameObject> aim = sentryBehaviour->DirectTarget();
      if (!aim) break;
      const Vec2 toward = aim->Position() - object->Position();
      const float degrees = AngleOf(toward);
      const float parent = object->Parent() ? object->Parent()->Rotation() : 0;
      // The joint's angle runs against the world angle, hence parent - degrees, and the root's
      // scale.x flips the sign for a mirrored turret. With a scale of 1, a joint at 0, a parent at
      // 0 and a target at 30 degrees, the goal is -30 and the speed -90, clamped to -35.
      const float speed = object->Root()->LocalScale().x * kAimGain * DeltaAngle(angle, parent - degrees);
      turretJoint->SetMotorSpeed(Clamp(speed, -kTrackingTurn, kTrackingTurn));
      // The delay holds back only the first shot. canFire then stays true until the turret idles
      // or searches, so later shots wait for FireInterval alone.
      if (timer > kFirstShotDelay) canFire = true;
      if (timer > FireInterval && canFire) {
        timer = 0;
        if (firearmBehaviour) firearmBehaviour->Shoot();
      }
      break;
    }
    case SentryTurretAIState::Searching:
      canFire = false;
      // The goal swings 45 degrees to either side about every 2.1 seconds. At 25 degrees a second
      // the barrel can cover no more than about 26 degrees per half swing, so it trails behind.
      turretJoint->SetMotorSpeed(
          Clamp(kAimGain * DeltaAngle(angle, kSearchSweep * std::sin(3 * now)), -kRestingTurn, kRestingTurn));
      break;
    case SentryTurretAIState::Panicking:
      // Swings twice as fast as the search and without a speed limit, and the shots below need
      // neither canFire nor a target.
      turretJoint->SetMotorSpeed(kAimGain * DeltaAngle(angle, kSearchSweep * std::sin(6 * now)));
      if (timer > FireInterval) {
        timer = 0;
        if (firearmBehaviour) firearmBehaviour->Shoot();
      }
      break;
  }
}

}  // namespace game
