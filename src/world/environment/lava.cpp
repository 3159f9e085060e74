#include "world/environment/lava.h"

#include <cmath>

#include "core/physical/physical_behaviour.h"
#include "core/utils/numbers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"

namespace game {
namespace {

constexpr float kSplashInterval = 0.25f;  // game seconds
constexpr float kExtraSplashChance = 0.1f;
/// Bodies at least this heavy, by the tenth root of their mass, brake by 0.995 at each point in the lava.
constexpr float kHeavyRoot = 0.8f;
constexpr float kHeavyBraking = 0.995f;
constexpr float kLightBraking = 0.796f;
/// Once per step for a body wholly under.
constexpr float kSunkBraking = 0.95f;

}  // namespace

COMPONENT(LavaBehaviour) {
  type.Saved(FIELDS(LavaTemperature, TransferRate, Dampening, Buoyancy));
  type.Authored(FIELDS(Trigger, ContactFilter, ImpactPrefab));
  type.Runtime(FIELDS(lastImpactSplashTime));
}

void LavaBehaviour::OnCreate() {
  if (!Trigger) Trigger = object->GetComponent<Collider>();
  lavas.push_back(this);
}

void LavaBehaviour::OnDestroy() { std::erase(lavas, Ref<LavaBehaviour>(this)); }

// ---- Look-ups

bool LavaBehaviour::IsPointInLava(Vec2 point) { return static_cast<bool>(GetLavaAtPoint(point)); }

Ref<LavaBehaviour> LavaBehaviour::GetLavaAtPoint(Vec2 point) {
  for (const Ref<LavaBehaviour>& lava : lavas)
    if (lava && lava->object->IsActive() && lava->Trigger && lava->Trigger->Contains(point)) return lava;
  return nullptr;
}

bool LavaBehaviour::TryGetLavaAtPoint(Vec2 point, Ref<LavaBehaviour>& lava) {
  lava = GetLavaAtPoint(point);
  return static_cast<bool>(lava);
}

// ---- Each step

void LavaBehaviour::OnPhysicsStep() {
  if (!Trigger) return;
  for (auto& [body, victim] : previousVictims) victim.Marked = false;

  // A body with several colliders in the lava is dealt with once for each of them. Beyond the buffer's
  // size the rest wait for a later step.
  if (victimBuffer.capacity() < bufferSize) victimBuffer.reserve(bufferSize);
  const int count = physics::OverlapCollider(
      Trigger, QueryFilter(ContactFilter).WithoutTriggers().AtMost(bufferSize), victimBuffer);
  for (int i = 0; i < count; ++i) {
    const Ref<Collider> collider = victimBuffer[i];
    if (!collider) continue;
    const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(collider->object);
    if (!body || !body->rigidbody || !body->rigidbody->IsDynamic()) continue;
    previousVictims[body].Marked = true;
    Affect(*body);
  }

  shouldRemove.clear();
  for (const auto& [body, victim] : previousVictims)
    if (!victim.Marked) shouldRemove.push_back(body);
  for (const Ref<PhysicalBehaviour>& body : shouldRemove) {
    if (body) {
      body->IsInLava = false;
      DoSplash(body->object->Position(), std::sqrt(body->ObjectArea));
    }
    previousVictims.Remove(body);
  }
}

void LavaBehaviour::Affect(PhysicalBehaviour& body) {
  Rigidbody& rigidbody = *body.rigidbody;
  const float mass = rigidbody.Mass();
  const float root = std::pow(mass, 0.1f);
  const float braking = root >= kHeavyRoot ? kHeavyBraking * Min(root, 1) : kLightBraking;
  const Vec2 gravity = physics::Gravity();

  const int count = body.LocalGridPointLength();
  int outside = count;
  for (const Vec2 local : body.LocalColliderGridPoints) {
    const Vec2 point = body.object->TransformPoint(local);
    if (!Trigger->Contains(point)) continue;
    rigidbody.AddForceAt(-rigidbody.VelocityAt(point) * Dampening * Clamp01(mass), point);
    // At every point in the lava, so that a body that has sunk deep is nearly stopped.
    rigidbody.SetVelocity(rigidbody.Velocity() * braking);
    rigidbody.SetAngularVelocity(rigidbody.AngularVelocity() * braking);
    if (Buoyancy > 0) rigidbody.AddForceAt(gravity * (mass * -Buoyancy / static_cast<float>(count)), point);
    --outside;
  }
  if (outside == 0) {
    rigidbody.SetVelocity(rigidbody.Velocity() * kSunkBraking);
    rigidbody.SetAngularVelocity(rigidbody.AngularVelocity() * kSunkBraking);
  }

  if (!body.IsInLava) DoSplash(body.object->Position(), std::sqrt(body.ObjectArea));
  body.IsInLava = true;

  if (!body.SimulateTemperature) return;
  body.Ignite();
  const float submerged = count > 0 ? static_cast<float>(count - outside) / static_cast<float>(count) : 1;
  // A body of no size has no heat capacity: nothing of it in the lava then is no heat, not a number.
  const float share = Utils::NaNFallback(submerged * TransferRate / body.GetHeatCapacity(), 0);
  body.Temperature += (LavaTemperature - body.Temperature) * Clamp01(share);
}

void LavaBehaviour::DoSplash(Vec2 point, float size) {
  const float now = Time::Now();
  if (!(now - lastImpactSplashTime > kSplashInterval || Random::Value() > 1 - kExtraSplashChance)) return;
  lastImpactSplashTime = now;
  if (!ImpactPrefab || !Trigger) return;
  const Ref<GameObject> splash = Instantiate(ImpactPrefab, Trigger->ClosestPoint(point));
  if (const Ref<ParticleSystem> particles = splash->GetComponent<ParticleSystem>()) particles->radius = size;
}

}  // namespace game
