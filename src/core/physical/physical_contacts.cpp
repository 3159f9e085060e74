// What a body does when it strikes, rubs against and leaves another.

#include <algorithm>

#include "core/global.h"
#include "core/physical/body_effects.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/contacts.h"
#include "core/utils/temperature.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/settings/preferences.h"
#include "world/view/camera_shake.h"

namespace game {
namespace {

constexpr float kShakePerImpulse = 0.01f;
constexpr float kHeatTransferByTouch = 0.01f;

/// Turns degrees per second into something comparable with a speed.
constexpr float kSpinToSpeed = 0.025f;
/// A body that both moves and spins faster than this is rolling or tumbling, not sliding.
constexpr float kRollingSpeed = 2;
constexpr float kLoudestSlideSpeed = 40;
// Against kLoudestSlideSpeed this makes 0.1 * 40 = 4 the slowest speed that counts as sliding.
constexpr float kMinSlideIntensity = 0.1f;

constexpr float kMinSparkSpeedSquared = 8;
constexpr float kMaxSparkSoftness = 0.025f;

}  // namespace

void PhysicalBehaviour::OnCollisionEnter2D(const Collision& collision) {
  if (object->isStatic || !Properties) return;
  // Comes before the test for contact points, so a collision that reports none still counts as
  // touching. A body's own colliders are left out.
  if (collision.object != object) RememberTouch(collision.collider);
  if (collision.contacts.empty()) return;

  const ContactPoint& contact = Utils::GetFirstValidContact(collision.contacts);
  if (const float impulse = Utils::GetAverageImpulseRemoveOutliers(collision.contacts); impulse > 0) {
    if (const auto shake = CameraShakeBehaviour::main)
      shake->Shake(impulse * kShakePerImpulse, object->Position(), 1);
    PlayImpactSound(impulse);
  }

  if (PhysicalBehaviour* other = Of(collision.object).Get()) {
    if (Properties->Sharp) TryStab(*other, collision, contact);
    SizzleAgainst(*other);
    ArcTo(*other, contact.point);
  }
}

void PhysicalBehaviour::OnCollisionStay2D(const Collision& collision) {
  if (object->isStatic || !Properties || collision.object == object) return;
  MeasureSliding(collision);
  if (SimulateTemperature) HeatByFriction(collision.relativeVelocity);
  if (Properties->SparksOnSlide) UpdateScrapeSparks(collision);
}

void PhysicalBehaviour::OnCollisionExit2D(const Collision& collision) {
  const auto isLeaving = [&](const Touch& touch) { return touch.collider == collision.collider; };
  // Drops every entry for this collider, including repeats. EndTouches also comes here with an
  // empty collision, whose null collider matches only entries whose own collider is null.
  touching.erase(std::remove_if(touching.begin(), touching.end(), isLeaving), touching.end());
  isSliding = false;
  if (effects) effects->StopScraping();
}

// ---- What it touches

bool PhysicalBehaviour::Touch::IsLive() const { return collider && object->IsActive(); }

void PhysicalBehaviour::RememberTouch(Ref<Collider> collider) {
  // The engine reports the end of every contact, but only to active objects.
  const auto isStale = [](const Touch& touch) { return !touch.IsLive(); };
  // Dead entries go first so that they don't use up places under kMaxTouches. Once the list is
  // full of live ones, a new touch is not remembered.
  touching.erase(std::remove_if(touching.begin(), touching.end(), isStale), touching.end());
  if (touching.size() < kMaxTouches) touching.push_back({collider, collider->object});
}

/// Silences the bodies that slide on this one.
void PhysicalBehaviour::EndTouches() {
  // A copy, because the calls below can change touching while the others still have to be told.
  const auto touches = touching;
  if (!object->IsActive()) {
    touching.clear();
    OnCollisionExit2D({});
  }
  // The empty collision clears isSliding and stops scraping on the other body, but its entry for
  // this one stays until RememberTouch or a real exit removes it.
  for (const Touch& touch : touches)
    if (touch.collider) touch.object->Send<msg::OnCollisionExit2D>({});
}

bool PhysicalBehaviour::IsTouchingSomething() const {
  return std::any_of(touching.begin(), touching.end(), [](const Touch& touch) { return touch.IsLive(); });
}

SmallVector<PhysicalBehaviour::CurrentContact, 8> PhysicalBehaviour::GetCurrentContacts() const {
  SmallVector<CurrentContact, 8> contacts;
  const Vec2 centre = rigidbody->WorldCentreOfMass();
  for (const Touch& touch : touching) {
    if (!touch.IsLive()) continue;
    const Ref<Rigidbody> body = touch.collider->AttachedBody();
    const Vec2 otherCentre = body ? body->WorldCentreOfMass() : touch.object->Position();
    // The engine's contact points are not kept, so the point is estimated: with centres at (0, 0)
    // and (4, 0) it is the spot on the other collider nearest to (2, 0).
    contacts.push_back({touch.collider, touch.collider->ClosestPoint((centre + otherCentre) * 0.5f)});
  }
  return contacts;
}

void PhysicalBehaviour::ExchangeWithTouching() {
  for (const Touch& touch : touching) {
    PhysicalBehaviour* other = touch.collider ? Of(touch.object).Get() : nullptr;
    if (!other || !other->object->IsActive()) continue;
    if (other->Temperature != Temperature) Utils::AverageTemperature(this, other, kHeatTransferByTouch);
    ConductTo(*other);
  }
}

// ---- Sliding

void PhysicalBehaviour::MeasureSliding(const Collision& collision) {
  isSliding = false;
  const Rigidbody& body = *rigidbody;
  // slideIntensity keeps its last value here, so it means something only while isSliding is true.
  if (!body.IsDynamic()) return;

  const float speed = Length(body.Velocity() - (collision.body ? collision.body->Velocity() : Vec2{}));
  const float spin = std::abs(body.AngularVelocity()) * kSpinToSpeed;
  // Each motion counts only while the other is below kRollingSpeed. Speed 8 with 40 degrees per
  // second (spin 1) gives 8 / 40 = 0.2, a slide; at 100 degrees per second (spin 2.5) both drop
  // out and the result is 0.
  slideIntensity =
      Max(speed < kRollingSpeed ? spin : 0, spin < kRollingSpeed ? speed : 0) / kLoudestSlideSpeed;
  isSliding = slideIntensity >= kMinSlideIntensity;
}

void PhysicalBehaviour::UpdateScrapeSparks(const Collision& collision) {
  const bool isFast = LengthSquared(collision.relativeVelocity) > kMinSparkSpeedSquared;
  // A slow contact goes on only if effects exist, because there may be a scrape to stop.
  if (!isFast && !effects) return;

  const Ref<PhysicalBehaviour> other = Of(collision.object);
  if (!other || other->Properties->Softness >= kMaxSparkSoftness) return;

  if (isFast && !IsUnderWater && spriteRenderer->IsVisible() && UserPreferenceManager::Current().FancyEffects)
    Effects().Scrape(collision.contacts.front().point);
  else if (effects)
    effects->StopScraping();
}

}  // namespace game
