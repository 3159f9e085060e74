/*
 * Runs spinning blades from one switch, `Activated`, along two paths. Each frame the blade speed
 * eases toward a target set by the switch and the body's charge, and the blades are drawn from the
 * angle turned. Each physics step, only while switched on, either the propeller's thrust is
 * applied or the fan blows, hovers and batters, in that order. `Batter` reads the spin speed that
 * the frame path writes, and `pushed` is scratch space that `Blow` and `Batter` each clear before
 * use.
 */
#include "machines/propulsion/fan.h"

#include <cmath>

#include "core/joints/sorting_layer_child.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/numbers.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {

constexpr int kMostColliders = 128;
/// Of the blades at full speed, in radians per second, and how much more per unit of charge.
constexpr float kTopSpin = 40;
constexpr float kSpinUp = 0.9f;    // blend factor per second toward the target spin
constexpr float kStill = 0.01f;    // radians per second: slower blades have stopped
constexpr float kQuietBelow = 30;  // radians per second: slower blades stop without a sound
constexpr float kShutoffVolume = 0.5f;
constexpr float kPropellerThrust = 50;  // per unit of strength
constexpr float kBlowing = -2;          // per unit of strength and of mass
constexpr float kAirCooling = 0.005f;   // share of the gap to the air's temperature, per step
constexpr float kWetThreshold = 0.2f;   // wetter than this, a fan labours
constexpr float kWetPush = 50;
constexpr float kHoverStiffness = 20;   // per unit of mass and of distance from its hover point
constexpr float kHoverDamping = 0.98f;  // of the velocity, per physics step
constexpr float kUnsupportedPush = 20;
constexpr float kBatter = 25;

}  // namespace

ENUM(FanMode, Fan, Propeller);

COMPONENT(FanBehaviour) {
  type.Saved(FIELDS(Strength, Range, AreaWidth, LocalStartPos, RelativeDirection, DeathSize, DeathDirection,
                    DeathLocalStartPos, Activated, Mode));
  type.Authored(
      FIELDS(FirstBladeRenderer, SecondBladeRenderer, Audio, Switch, StartupSound, ShutoffSound, Mask));
  type.Operations(METHODS(UpdateSounds));
  type.Receives<msg::Use>(&FanBehaviour::Use);
}

void FanBehaviour::OnCreate() { body = object->GetComponent<PhysicalBehaviour>(); }

void FanBehaviour::OnFirstFrame() {
  SetBladeOrder();
  UpdateSounds();
}

void FanBehaviour::Use(const ActivationPropagation&) {
  if (!enabled) return;
  Activated = !Activated;
  if (Switch && body) body->PlayClipOnce(Switch);
  UpdateSounds();
}

void FanBehaviour::UpdateSounds() {
  // `humming` remembers the last state acted on, so repeated calls neither restart the hum nor
  // replay the clips.
  if (Activated == humming) return;
  humming = Activated;
  if (Activated) {
    if (Audio) Audio->Play();
    if (StartupSound && body) body->PlayClipOnce(StartupSound);
  } else {
    if (Audio) Audio->Stop();
    if (ShutoffSound && body && spinSpeed > kQuietBelow) body->PlayClipOnce(ShutoffSound, kShutoffVolume);
  }
}

// Also as it is destroyed, when its parts may have gone first.
void FanBehaviour::OnDisable() {
  Activated = false;
  // Cleared here rather than through `UpdateSounds`, so no shutoff clip plays and the next
  // switch-on counts as a change.
  humming = false;
  if (Audio) Audio->Stop();
}

void FanBehaviour::SetBladeOrder() {
  // Each blade swaps between in front of the hub and behind the other.
  for (const auto& [blade, front] :
       {std::pair{FirstBladeRenderer, !flipped}, {SecondBladeRenderer, flipped}}) {
    if (!blade) continue;
    if (const Ref<SortingLayerChild> sorting = blade->object->GetComponent<SortingLayerChild>())
      sorting->Offset = front ? 2 : 1;
    else
      blade->sortingOrder = front ? 1 : -1;
  }
}

void FanBehaviour::OnFrame() {
  const float charge = body ? body->Charge() : 0;
  // Uncharged, the target is 40 radians per second; a charge of 2 makes it 120.
  const float target = Activated ? (charge + 1) * kTopSpin : 0;
  if (target == 0 && spinSpeed == 0) return;  // at rest, the blades stay as they are
  const float seconds = Time::Delta();
  spinSpeed = Max(Lerp(spinSpeed, target, Clamp01(Utils::GetLerpFactorDeltaTime(kSpinUp, seconds))), 0.0f);
  // The blend by itself only creeps toward zero; this snap lets the early return above take over
  // once the blades have all but stopped.
  if (target == 0 && spinSpeed < kStill) spinSpeed = 0;
  clock = std::fmod(clock + seconds * spinSpeed, 2 * kPi);
  flipClock += seconds * spinSpeed;
  if (flipClock >= HalfPi) {
    flipClock = std::fmod(flipClock, HalfPi);
    flipped = !flipped;
    SetBladeOrder();
  }
  // The blades seem to turn by narrowing: full width at a clock of 0, none at a quarter turn, full
  // again at a half. Only x is written, so y keeps its scale.
  const float width = std::abs(std::sin(clock + HalfPi));
  for (const Ref<SpriteRenderer>& blade : {FirstBladeRenderer, SecondBladeRenderer}) {
    if (!blade) continue;
    const Vec2 scale = blade->object->LocalScale();
    blade->object->SetLocalScale({width, scale.y});
  }
}

void FanBehaviour::OnPhysicsStep() {
  if (!Activated || !body) return;
  const float charge = body->Charge();
  const Vec2 direction = object->TransformVector(RelativeDirection);
  if (Mode == FanMode::Propeller) {
    body->rigidbody->AddForce(direction * Strength * (charge + 1) * kPropellerThrust);
    return;
  }
  // `Range` is half a length, hence the doubling: a range of 5 and a charge of 2 give 11.
  const float length = 2 * Range + 0.5f * charge;
  Blow(direction, length, charge);
  Hover(direction, length, charge);
  Batter(charge);
}

void FanBehaviour::Blow(Vec2 direction, float length, float charge) {
  const Vec2 centre = object->TransformPoint(LocalStartPos);
  const float angle = AngleOf(direction) - 90;
  pushed.clear();
  for (const Ref<Collider>& collider :
       physics::OverlapBox(centre, {AreaWidth, length}, angle, QueryFilter(Mask).AtMost(kMostColliders))) {
    const Ref<PhysicalBehaviour> other =
        PhysicalBehaviour::Of(collider->AttachedBody() ? collider->AttachedBody()->object : collider->object);
    // A body with several colliders in the box is pushed and cooled only once.
    if (!other || other == body || std::ranges::find(pushed, other) != pushed.end()) continue;
    pushed.push_back(other);
    // `kBlowing` is negative, so the air goes against `direction`. The force grows with mass, but
    // below a mass of 1 it stays that of mass 1: at strength 1 without charge, mass 3 gets 6 and
    // mass 0.2 gets 2.
    other->rigidbody->AddForce(direction * (kBlowing * Strength * (charge + 1)) *
                               Max(other->rigidbody->Mass(), 1.0f));
    other->Temperature = Lerp(other->Temperature, PhysicalBehaviour::AmbientTemperature, kAirCooling);
  }
}

void FanBehaviour::Hover(Vec2 direction, float length, float charge) {
  Rigidbody& own = *body->rigidbody;
  if (body->Wetness > kWetThreshold) own.AddForce(direction * (charge + 1) * kWetPush);
  const Vec2 start = object->TransformPoint(LocalStartPos);
  std::optional<RayHit> ground;
  // The ray can meet the fan's own colliders; the first hit that is not on its own body counts as
  // the ground, even one without a body.
  for (const RayHit& hit : physics::RaycastAll(start, -direction, length, Mask))
    if (hit.body != body->rigidbody) {
      ground = hit;
      break;
    }
  if (!ground) {
    own.AddForce(direction * (charge + 1) * kUnsupportedPush);
    return;
  }
  const Vec2 hoverPoint = start - direction * (length / 2);
  // A spring toward the hover point, half the length from the start. With a `direction` of length
  // 1, a length of 10, a mass of 2 and ground 3 away, it is 2 too close and pushes with 20 * 2 * 2
  // = 80 along `direction`.
  const Vec2 force = -kHoverStiffness * own.Mass() * (hoverPoint - ground->point);
  // Farther from the ground than the hover point, the spring would pull the fan toward it; that
  // pull is dropped, and the damping with it.
  if (Dot(force, Normalised(direction)) < 0) return;
  own.AddForce(force);
  own.SetVelocity(own.Velocity() * kHoverDamping);
}

void FanBehaviour::Batter(float charge) {
  const Vec2 centre = object->TransformPoint(DeathLocalStartPos);
  const Vec2 along = object->TransformVector(DeathDirection);
  // The sine swings the push back and forth. At 40 radians per second without charge it peaks at
  // 40 * 25 = 1000. The cap of 2 limits this factor only: `spinSpeed` goes on growing with charge.
  const float force = spinSpeed * std::sin(Time::Now() * spinSpeed) * kBatter * (Min(charge, 2.0f) + 1);
  pushed.clear();
  for (const Ref<Collider>& collider :
       physics::OverlapBox(centre, DeathSize, object->Rotation(), QueryFilter(Mask).AtMost(kMostColliders))) {
    const Ref<PhysicalBehaviour> other =
        PhysicalBehaviour::Of(collider->AttachedBody() ? collider->AttachedBody()->object : collider->object);
    if (!other || other == body || std::ranges::find(pushed, other) != pushed.end()) continue;
    pushed.push_back(other);
    other->rigidbody->AddForce(along * force);
    body->rigidbody->AddForce(-along * force);
  }
}

}  // namespace game
