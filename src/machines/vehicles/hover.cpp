/*
 * Floats bodies on rays cast from their hover points. Each physics step HoverSupport::Apply lifts
 * and damps the body and fills the contact list, and the hovercar or thruster then walks that list
 * to push back on the ground. So the list must be refreshed before it is read. The hovercar
 * measures its heights once and drives only while it has contacts, whereas the thruster works its
 * heights out anew each step, because signals, held use and the menu can change them at any time.
 */
#include "machines/vehicles/hover.h"

#include <cmath>
#include <limits>

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/dialogs.h"
#include "core/utils/numbers.h"
#include "core/utils/playing.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/localization/localized_format.h"
#include "interaction/context_menu/context_menu_options.h"
#include "machines/mechanisms/cosmetic_rotation.h"
#include "machines/signals/activation_propagation.h"

namespace game {
namespace {

/// A share of the drive force that pushes back on the ground under a driving hovercar.
constexpr float kDriveReaction = -0.25f;
/// The fan's speed, in degrees per second, and how much faster each unit of charge turns it.
constexpr float kFanSpeed = -1500;
// Both numbers are negative, so charge adds speed: a charge of 2 gives -150 * 2 - 1500 = -1800.
constexpr float kFanSpeedPerCharge = -150;
/// Blend factor per second of the acceleration loop's volume.
constexpr float kLoopFade = 0.9f;

/// The thruster's hover height for its setting: a little more than proportional.
float ThrusterHeight(float setting) { return std::pow(setting, 1.07f) * 1.7f; }

}  // namespace

void HoverSupport::Apply(PhysicalBehaviour& body, const std::vector<float>& heights,
                         SmallVector<HoverContact, 8>& contacts) const {
  contacts.clear();
  Rigidbody& rigidbody = *body.rigidbody;
  if (!rigidbody.IsDynamic()) return;
  const Vec2 up = body.object->Up();
  // Points and heights are paired by index, and a surplus in either list is ignored.
  const size_t count = Min(points.size(), heights.size());
  for (size_t i = 0; i < count; ++i) {
    if (!points[i]) continue;
    const float height = heights[i];
    // Written as a negation so that a NaN height is skipped too. It also keeps the division by
    // height below from dividing by zero.
    if (!(height > 0)) continue;
    const Vec2 origin = points[i]->Position();
    // The body's own colliders may lie in the way of a point inside it.
    std::optional<RayHit> ground;
    // The loop stops at the first hit on another body, so it counts on the hits coming nearest
    // first.
    for (const RayHit& hit : physics::RaycastAll(origin, -up, 2 * height, layers))
      if (hit.body != body.rigidbody) {
        ground = hit;
        break;
      }
    if (!ground) continue;
    // At a height of 2 with the ground 0.5 away the ratio is 0.75. On level ground with a power of
    // 2 that becomes 0.5625 times the strength. Ground at the full height or farther gives 0, and
    // the point is then dropped without a contact.
    const float ratio = Clamp01((height - ground->distance) / height);
    float lift = Dot(up, ground->normal) * ratio;
    // Ground that faces away gives a negative lift, and a negative base raised to a fractional
    // power would be NaN, so both that and zero stop here.
    if (!(lift > std::numeric_limits<float>::denorm_min())) continue;
    lift = std::pow(lift, power) * strength;
    rigidbody.AddForceAt(lift * up, origin);
    // Damping compounds over the carrying points: four of them at 0.99 keep 0.99^4, about 0.96, of
    // the velocity in one step. Adding points therefore makes the ride stiffer as well as
    // stronger.
    rigidbody.SetVelocity(rigidbody.Velocity() * velocityRetention);
    rigidbody.SetAngularVelocity(rigidbody.AngularVelocity() * velocityRetention);
    // The list holds eight. Points beyond that still lift and damp the body, but their ground
    // feels no reaction.
    if (contacts.size() < 8)
      contacts.push_back(
          {origin, ground->point, ground->distance, lift, PhysicalBehaviour::Of(ground->object)});
  }
}

// ---- Hovercar

COMPONENT(HovercarBehaviour) {
  type.Saved(FIELDS(HoverHeight, ForceMultiplier, FactorPower, VelocityRetention, ParkForceMultiplier,
                    BaseSpeed, Activated));
  type.Authored(FIELDS(PhysicalBehaviour, Fan, IdleLoop, AccLoop, HoverPoints, Layers));
  type.Operations(METHODS(Reverse));
  type.Receives<msg::Use>(&HovercarBehaviour::Use);
}

void HovercarBehaviour::OnCreate() {
  // Heights are taken once, so a later change to HoverHeight or to a point's place needs this list
  // rebuilt. A point mounted at -0.3 gets 1.189 - 0.3 = 0.889, which makes all points aim for the
  // same level of the body. A missing point still gets an entry, to keep the indexes aligned.
  calibratedHeights.clear();
  for (const Ref<GameObject>& point : HoverPoints)
    calibratedHeights.push_back(HoverHeight + (point ? point->LocalPosition().y : 0));
  // Both loops run whether or not the car is switched on; OnFrame silences the acceleration loop
  // through its volume.
  SetLoops(true);
}

void HovercarBehaviour::OnFirstFrame() {
  AddContextMenuButton(this, {[this] { return static_cast<bool>(enabled); }, "reverseCar", "Reverse gear",
                              "Reverse vehicle", [this] { Reverse(); }});
}

void HovercarBehaviour::OnEnable() { SetLoops(true); }

// Also as it is destroyed, when its parts may have gone first.
void HovercarBehaviour::OnDisable() {
  SetLoops(false);
  // OnFrame sets this flag again every frame, so it is cleared only once the frames stop.
  if (Fan) Fan->ShouldRotate = false;
}

void HovercarBehaviour::SetLoops(bool on) {
  for (const Ref<AudioSource>& loop : {IdleLoop, AccLoop})
    if (loop) SetPlaying(*loop, on);
}

void HovercarBehaviour::Use(const ActivationPropagation& signal) {
  if (!enabled) return;
  // Red changes gear even while the car is off; every other channel is the switch.
  if (signal.Channel == ActivationPropagation::Red)
    Reverse();
  else
    Activated = !Activated;
}

// Needs PhysicalBehaviour to be set, which OnPhysicsStep checks before calling. A body mirrored by
// a negative x scale gets the force turned round, so that it drives the way it faces.
Vec2 HovercarBehaviour::DriveForce() const {
  const float charge = PhysicalBehaviour->Charge();
  const Vec2 force = PhysicalBehaviour->object->Right() * (BaseSpeed + charge);
  return PhysicalBehaviour->object->WorldScale().x < 0 ? -force : force;
}

HoverSupport HovercarBehaviour::Support() const {
  return {HoverPoints, Layers, ForceMultiplier, FactorPower, VelocityRetention};
}

void HovercarBehaviour::OnPhysicsStep() {
  if (!PhysicalBehaviour) return;
  // The member PhysicalBehaviour hides the type of the same name, hence the qualified name.
  game::PhysicalBehaviour& body = *PhysicalBehaviour;
  Rigidbody& rigidbody = *body.rigidbody;
  Support().Apply(body, calibratedHeights, contacts);
  onGround = !contacts.empty();
  const Vec2 drive = DriveForce();
  if (Activated && onGround) rigidbody.AddForce(drive);
  for (const HoverContact& contact : contacts) {
    // Ground without a registered body still carries the car, but it takes no reaction and gives
    // no parking force.
    if (!contact.ground || contact.ground == PhysicalBehaviour) continue;
    Rigidbody& ground = *contact.ground->rigidbody;
    const Vec2 up = body.object->Up();
    // The ground bears the lift in the opposite direction, at the spot where the ray met it, so a
    // loose platform sinks or tips under the car.
    ground.AddForceAt(-contact.force * up, contact.hit);
    // Each contact pushes the ground back with a quarter of the drive, so four contacts together
    // return all of it.
    if (Activated) {
      ground.AddForceAt(kDriveReaction * drive, contact.hit);
    } else {
      // Parked: it keeps pace with what carries it.
      const Vec2 groundVelocity = ground.IsDynamic() ? ground.VelocityAt(contact.hit) : Vec2{};
      rigidbody.AddForceAt((groundVelocity - rigidbody.VelocityAt(contact.point)) * ParkForceMultiplier,
                           contact.point);
    }
  }
}

void HovercarBehaviour::OnFrame() {
  const float charge = PhysicalBehaviour ? PhysicalBehaviour->Charge() : 0;
  if (Fan) {
    Fan->ShouldRotate = true;
    Fan->RotationSpeedTarget = kFanSpeedPerCharge * charge + kFanSpeed;
  }
  if (AccLoop) {
    const float target = onGround && Activated ? 1 : 0;
    AccLoop->volume =
        Clamp01(Lerp(AccLoop->volume, target, Utils::GetLerpFactorDeltaTime(kLoopFade, Time::Delta())));
  }
}

// ---- Hover thruster

COMPONENT(HoverThrusterBehaviour) {
  type.Saved(FIELDS(BaseHoverHeight, ForceMultiplier, FactorPower, VelocityRetention, Activated));
  type.Authored(FIELDS(PhysicalBehaviour, GlowSprite, Light, Effects, IdleLoop, HoverPoints, Layers));
  type.Operations(METHODS(UpdateActivation, SetHoverHeight));
  type.Receives<msg::Use>(&HoverThrusterBehaviour::Use);
}

void HoverThrusterBehaviour::OnFirstFrame() {
  // Placeholders only: OnPhysicsStep fills in the real heights before they are used.
  calibratedHeights.assign(HoverPoints.size(), 0);
  AddContextMenuButton(this,
                       {"setHoverThrusterRange", "Set hover height", "Set hover height", [this] {
                          Utils::OpenFloatInputDialog(
                              BaseHoverHeight * Utils::UnitsToMeters, this,
                              [](HoverThrusterBehaviour& thruster, float metres) {
                                // Converts metres to world units: 0.5 m becomes about 0.607, which
                                // is MinHeight, and 10 km becomes MaxHeight. Other input is
                                // clamped by SetHoverHeight.
                                thruster.SetHoverHeight(metres * 1.2136364f);
                              },
                              "Set hover height in meters",
                              TranslatedFormat("Target height in meters from {0} m to {1} km", 0.5, 10));
                        }});
  // Brings a saved or authored height within the limits before it is used.
  SetHoverHeight(BaseHoverHeight);
  UpdateActivation();
}

void HoverThrusterBehaviour::SetHoverHeight(float height) {
  BaseHoverHeight = Clamp(height, MinHeight, MaxHeight);
}

void HoverThrusterBehaviour::Use(const ActivationPropagation& signal) {
  if (!enabled) return;
  // One red or blue signal moves the height by about 0.0824 / 1.2136 = 0.068 m, even while the
  // thruster is off. Other channels switch it.
  if (signal.Channel == ActivationPropagation::Red) {
    SetHoverHeight(BaseHoverHeight + kHeightStep);
  } else if (signal.Channel == ActivationPropagation::Blue) {
    SetHoverHeight(BaseHoverHeight - kHeightStep);
  } else {
    Activated = !Activated;
    SetHoverHeight(BaseHoverHeight);
    UpdateActivation();
  }
}

void HoverThrusterBehaviour::UpdateActivation() {
  if (GlowSprite) GlowSprite->enabled = Activated;
  if (Light) Light->enabled = Activated;
  if (Effects) SetPlaying(*Effects, Activated);
  if (IdleLoop) SetPlaying(*IdleLoop, Activated);
}

void HoverThrusterBehaviour::OnPhysicsStep() {
  if (!Activated || !PhysicalBehaviour) return;
  game::PhysicalBehaviour& body = *PhysicalBehaviour;
  // Recomputed each step, since the height may have changed. The 1 m setting, 1.2136, gives about
  // 2.09 units before the point's own offset is added.
  calibratedHeights.resize(HoverPoints.size());
  for (size_t i = 0; i < HoverPoints.size(); ++i)
    calibratedHeights[i] =
        ThrusterHeight(BaseHoverHeight) + (HoverPoints[i] ? HoverPoints[i]->LocalPosition().y : 0);
  // Charge strengthens the spring: a multiplier of 1 with a charge of 2 gives 1 + 4 * 2 = 9.
  const HoverSupport support{HoverPoints, Layers, ForceMultiplier + 4 * body.Charge(), FactorPower,
                             VelocityRetention};
  support.Apply(body, calibratedHeights, contacts);
  const Vec2 up = body.object->Up();
  // The push on the ground fades with the square of the distance: a force of 8 from 2 units away
  // arrives as 8 / 4 = 2. The floor of 1 keeps a nearer ground from getting more than the lift
  // itself, and avoids dividing by zero.
  for (const HoverContact& contact : contacts)
    if (contact.ground && contact.ground != PhysicalBehaviour)
      contact.ground->rigidbody->AddForceAt(-contact.force * up / Max(Square(contact.distance), 1.0f),
                                            contact.hit);
}

void HoverThrusterBehaviour::OnFrame() {
  if (!PhysicalBehaviour) return;
  // Scaled by frame time, so a second of holding moves the height by 4.12 units at any frame rate,
  // as much as 50 single signals.
  const float change = kHeightRate * Time::Delta();
  if (PhysicalBehaviour->IsBeingUsedContinuously(ActivationPropagation::Red))
    SetHoverHeight(BaseHoverHeight + change);
  if (PhysicalBehaviour->IsBeingUsedContinuously(ActivationPropagation::Blue))
    SetHoverHeight(BaseHoverHeight - change);
}

// Also as it is destroyed, when its parts may have gone first.
void HoverThrusterBehaviour::OnDisable() {
  // It stays off when enabled again, until the next switching signal.
  Activated = false;
  UpdateActivation();
}

}  // namespace game
