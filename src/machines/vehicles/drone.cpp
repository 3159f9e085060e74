#include "machines/vehicles/drone.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/contacts.h"
#include "core/utils/numbers.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/physics/queries.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"
#include "frontend/localization/localized_labels.h"
#include "interaction/connections/wires/wire.h"
#include "interaction/input/input_system.h"
#include "machines/damage/damagable_machinery.h"
#include "machines/signals/continuous_activation.h"
#include "mods/mod_api.h"
#include "weapons/ballistics/shot.h"

namespace game {
namespace {

constexpr int kMostColliders = 16;   // that a grab or the rotor zone takes at once
constexpr float kRotorCatchUp = 15;  // share of the gap to the target intensity closed per second
constexpr float kRotorShotDamage = 1;
/// Where a rotor's blades show, at their narrowest, as a share of their width.
constexpr float kEdgeOnWidth = 0.08f;
/// The rotor sound skips from this far before its clip's end back to as far past its start.
constexpr float kLoopMargin = 0.1f;  // seconds

constexpr float kSoundMinDistance = 10;
constexpr float kSoundMaxDistance = 100;
constexpr float kFirearmDamage = 1;
constexpr float kExplosionDamage = 1;
constexpr float kBreakDamage = 10;

}  // namespace

COMPONENT(Drone) {
  type.Saved(FIELDS(DeathSize, DeathDirection, DeathLocalStartPos, layerMask, attachRadius, activated,
                    attached, controlling, health));
  type.Authored(FIELDS(Mask, propellers, audioSource));
  type.Runtime(FIELDS(phys, machinery, targetAngle, propellerFactor, interfered, interferenceTimer, joints,
                      attachedObjects, wires, moveLeft, moveRight, moveUp, moveDown, joystick, attachButton,
                      attachSprite, dropSprite, localizedString));
  type.Runtime(GETTERS(canControl, isFollowingObject));
  type.Operations(METHODS(Interfere, Attach, Drop, RemoveNulls, ShowController));
  type.Receives<msg::Use>(&Drone::Use);
  type.Receives<msg::Control>(&Drone::Control);
  type.Receives<msg::OnCollisionEnter2D>(&Drone::OnCollisionEnter2D);
  type.Receives<msg::OnJointBreak2D>(&Drone::OnJointBreak2D);
}

void Drone::OnCreate() {
  ContinuousActivationBehaviour::Instance->OnContinuousUpdate.Add(this,
                                                                  [this] { ActivateCarriedContinuously(); });
  // The hub's event outlives any drone, so the listener holds a reference that it checks rather than this
  // drone. It listens from the start, so that the wires of a paste or a load are found again.
  ModAPI::OnWireCreated().Add(this, [self = Ref(this)](Ref<WireBehaviour> wire) {
    if (self) self->OnWireCreated(wire);
  });
}

void Drone::OnFirstFrame() {
  attachSprite = Load<Sprite>("Sprites/Attach");
  dropSprite = Load<Sprite>("Sprites/Drop");
  layerMask = static_cast<int>(LayerMask{Layer::Objects, Layer::CollidingDebris}.bits);
  phys = object->GetComponent<PhysicalBehaviour>();

  if (!audioSource) audioSource = object->AddComponent<AudioSource>();
  AudioSource& sound = *audioSource;
  sound.loop = true;
  sound.spatialBlend = 1;
  sound.minDistance = kSoundMinDistance;
  sound.maxDistance = kSoundMaxDistance;
  sound.volume = 0;
  sound.Play();

  machinery = object->GetOrAddComponent<DamagableMachineryBehaviour>();
  DamagableMachineryBehaviour& damage = *machinery;
  damage.FirearmDamageMultiplier = kFirearmDamage;
  damage.ExplosionDamageMultiplier = kExplosionDamage;
  damage.BreakDamage = kBreakDamage;
  damage.Waterproof = false;
  damage.BehavioursToToggle.clear();
  damage.GameObjectsToToggle.clear();

  for (Ref<GameObject> propeller : propellers) propellerScales.push_back(propeller->LocalScale());
  AddContextMenuButtons();
  // A resized drone that was saved holding something reaches as far for it again.
  MeasureScale();
  if (attached) Attach();
}

void Drone::Use(const ActivationPropagation&) { activated = !activated; }

void Drone::Interfere() {
  interfered = true;
  interferenceTimer = interfenceTime;
}

// ---- Flight

void Drone::MeasureScale() {
  const float xScale = object->LocalScale().x;
  scaleFactor = std::abs(xScale);
  scaleFactorSqr = xScale * xScale;
}

void Drone::OnPhysicsStep() {
  const float step = Time::Delta();
  MeasureScale();
  if (interfered) {
    interferenceTimer -= step;
    if (interferenceTimer <= 0) interfered = false;
  }
  const bool flies = activated && !machinery->Destroyed;
  SpinPropellers(flies ? Fly(step) : 0, step);
}

Drone::Input Drone::ReadInput() const {
  return {.up = moveUp || InputSystem::Held("droneMoveUp"),
          .down = moveDown || InputSystem::Held("droneMoveDown"),
          .left = moveLeft || InputSystem::Held("droneMoveLeft"),
          .right = moveRight || InputSystem::Held("droneMoveRight")};
}

float Drone::Fly(float step) {
  const Input input = ReadInput();
  const bool flown = canControl();
  const bool vertical = input.up || input.down;
  const bool sideways = input.left || input.right;
  const Vec2 up{0, 1}, right{1, 0};
  targetAngle = 0;
  float intensity = 1;

  if (flown) {
    if (vertical) Push(up, input.up ? upMoveSpeed : -downMoveSpeed);
    if (sideways) Push(right, input.left ? -sideMoveSpeed : sideMoveSpeed);
    if (input.left != input.right) targetAngle = input.left ? moveSideRotation : -moveSideRotation;
    intensity = input.up && !input.down ? 1.25f : input.down ? 1.1f : 1;
    if (sideways) intensity += 0.25f;
  }

  // Left to itself along an axis, it holds its height and brakes its drift.
  const Vec2 velocity = phys->rigidbody->Velocity();
  if (!(flown && vertical) && velocity.y < -vertThreshold) Push(up, vertHoverSpeed);
  if (!(flown && sideways)) {
    if (velocity.x < -horizThreshold)
      Push(right, horizHoverSpeed);
    else if (velocity.x > horizThreshold)
      Push(right, -horizHoverSpeed);
  }
  if (interfered) Push(up, -downMoveSpeed);

  // Flying down, it leans the other way, as if it braked.
  const float target = flown && input.down ? -targetAngle : targetAngle;
  Rigidbody& body = *phys->rigidbody;
  const float angle = Utils::NormaliseAngle(body.Rotation());
  body.MoveRotation(angle + Clamp01(rotationSpeed * step) * DeltaAngle(angle, target));
  Kill();
  return intensity;
}

void Drone::Push(Vec2 localAxis, float force) {
  phys->rigidbody->AddRelativeForce(localAxis * (force * scaleFactorSqr));
}

void Drone::SpinPropellers(float target, float step) {
  propellerFactor += (target - propellerFactor) * Clamp01(kRotorCatchUp * step);
  audioSource->pitch = Time::Scale() * propellerFactor;
  audioSource->volume = propellerFactor;
  LoopSound();

  // Seen from the side, a rotor turning about its upright axis narrows as its blades come edge-on.
  propellerTurn =
      Utils::NormaliseAngle(propellerTurn + propellerFactor * 360 * step * propellerRotationSpeed);
  const float width = Max(std::abs(std::cos(propellerTurn * kDegToRad)), kEdgeOnWidth);
  for (size_t i = 0; i < propellers.size() && i < propellerScales.size(); ++i) {
    if (propellers[i]) propellers[i]->SetLocalScale({propellerScales[i].x * width, propellerScales[i].y});
  }
}

// The skip keeps the time it overran by, so that the sound runs on without a seam.
void Drone::LoopSound() {
  AudioSource& sound = *audioSource;
  if (!sound.clip) return;
  const float length = sound.clip->length;
  const float position = sound.PlaybackTime();
  if (length > 2 * kLoopMargin && position >= length - kLoopMargin)
    sound.SetPlaybackTime(kLoopMargin + position - (length - kLoopMargin));
}

// ---- The rotor zone

void Drone::Kill() {
  const Vec2 centre = object->TransformPoint(DeathLocalStartPos);
  const Rigidbody& own = *phys->rigidbody;
  const auto inZone = physics::OverlapBox(centre, DeathSize, own.Rotation(),
                                          QueryFilter(Mask).WithoutTriggers().AtMost(kMostColliders));
  for (Ref<Collider> collider : inZone) {
    if (!collider || collider->AttachedBody() == phys->rigidbody) continue;
    const Ref<PhysicalBehaviour> victim = PhysicalBehaviour::Of(collider->object);
    if (!victim) continue;
    // Struck where it reaches furthest into the blades, from the drone's side.
    const Vec2 point = collider->ClosestPoint(centre);
    const Vec2 away = object->Position() - point;
    const Vec2 normal = LengthSquared(away) > 0 ? Normalised(away) : object->Up();
    victim->object->Broadcast<msg::Shot>({.normal = normal,
                                          .point = point,
                                          .damage = kRotorShotDamage,
                                          .triggersExplosiveOverride = true,
                                          .cartridge = {},
                                          .CanCrush = false});
  }
}

// ---- Damage

void Drone::OnCollisionEnter2D(const Collision& collision) {
  if (!machinery || machinery->Indestructible) return;
  const float impulse = Utils::GetAverageImpulse(collision.contacts);
  if (impulse / scaleFactorSqr <= collisionDamageImpulseThreshold) return;
  machinery->Health -= impulse * collisionDamageMultiplier;
  SendRequired<msg::ActOnDamage>(machinery->object);
}

}  // namespace game
