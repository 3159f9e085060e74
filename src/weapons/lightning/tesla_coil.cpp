/*
 * Runs a coil as two separate processes. Use flips Activated, and Apply then brings the hum and
 * the arc objects made in OnCreate into line with it. While active, an arc ages by frame: once it
 * outlives its life, StartArc picks a new target and look, then EndPoint finds where it lands and
 * acts on the target there, and DrawArc lays the line. Apart from that, the physics step looks for
 * a partner coil; coils learn of each other's state through whReady, which must therefore stay
 * current.
 */
#include "weapons/lightning/tesla_coil.h"

#include <algorithm>

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/pools/object_pool.h"
#include "core/utils/random.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"
#include "weapons/fields/immobility_field.h"

namespace game {
namespace {

constexpr float kBoltHeight = 1;  // above the coil's pivot, in its own space
constexpr int kOverlapBufferSize = 32;

// Pairing
constexpr float kLeastPairingCharge = 25;
constexpr float kPartnerDistance = 6;  // straight above, in the coil's own space
constexpr float kPairingTorque = 500;
constexpr float kPairingForce = 320;

// One arc
constexpr float kChargeRate = 4;  // per second
constexpr float kShakeImpulse = 0.01f;
constexpr float kSparkThreshold = 0.99f;
constexpr float kLongArcChance = 0.05f;
constexpr Vec2 kLongArcLife{0.1f, 0.3f};     // seconds
constexpr Vec2 kShortArcLife{0.02f, 0.08f};  // seconds
constexpr Vec2 kWidthMultiplier{1, 2};
constexpr float kSeedRange = 9000;
constexpr float kEndScatter = 4;

}  // namespace

COMPONENT(TeslaCoilBehaviour) {
  type.Saved(FIELDS(BoltCount, Activated));
  type.Authored(FIELDS(bolt, Wh, physicalBehaviour, audioSource, sparkClips));
  type.Runtime(FIELDS(bolts, whCapturers, whReady, instantiatedWhO, unfit));
  type.Receives<msg::Use>(&TeslaCoilBehaviour::Use);
  type.Receives<msg::OnImmobilityCapture>(&TeslaCoilBehaviour::OnImmobilityCapture);
  type.Receives<msg::OnImmobilityRelease>(&TeslaCoilBehaviour::OnImmobilityRelease);
  type.Receives<msg::OnAfterDeserialise>(&TeslaCoilBehaviour::OnAfterDeserialise);
}

void TeslaCoilBehaviour::OnCreate() {
  if (!physicalBehaviour) physicalBehaviour = object->GetComponent<PhysicalBehaviour>();
  if (!bolt) return;
  for (unsigned i = 0; i < BoltCount; ++i) {
    const Ref<GameObject> made = Instantiate(bolt, object);
    made->SetName(made->Name() + std::to_string(i));
    made->SetLocalPosition({0, kBoltHeight});
    made->SetRotation(0);
    if (const auto arc = made->GetComponent<TeslaCoilLightningBoltBehaviour>()) arc->parent = this;
    bolts.push_back(made);
  }
}

// Activated may already be true before any Use, so the arcs made in OnCreate are first shown or
// hidden here.
void TeslaCoilBehaviour::OnFirstFrame() { Apply(); }

void TeslaCoilBehaviour::Use(const ActivationPropagation&) {
  if (!enabled) return;
  Activated = !Activated;
  Apply();
}

void TeslaCoilBehaviour::Apply() {
  if (audioSource) {
    if (Activated && !audioSource->IsPlaying())
      audioSource->Play();
    else if (!Activated)
      audioSource->Stop();
  }
  for (const Ref<GameObject>& arc : bolts)
    if (arc) arc->SetActive(Activated);
}

// Clearing Activated leaves the coil off when it is enabled again, until the next Use. whReady has
// to fall as well, because another coil reads it and would go on pairing with this one on a stale
// value.
void TeslaCoilBehaviour::OnDisable() {
  Activated = false;
  Apply();
  DestroyPairingEffect();
  whReady = false;
}

// The effect is spawned at a world position and not as a child, so it would otherwise outlive the
// coil.
void TeslaCoilBehaviour::OnDestroy() { DestroyPairingEffect(); }

void TeslaCoilBehaviour::OnImmobilityCapture(Ref<ImmobilityFieldBehaviour> field) {
  AddUnique(whCapturers, field);
}

void TeslaCoilBehaviour::OnImmobilityRelease(Ref<ImmobilityFieldBehaviour> field) {
  std::erase(whCapturers, field);
}

void TeslaCoilBehaviour::PlaySparkSound() {
  if (audioSource && !sparkClips.empty()) audioSource->PlayOneShot(Utils::PickRandom(sparkClips));
}

void TeslaCoilBehaviour::DestroyPairingEffect() {
  if (instantiatedWhO) Destroy(instantiatedWhO);
  instantiatedWhO = nullptr;
}

// The two limits differ at the edge: a coil with a charge of exactly 25 qualifies, but a field
// with exactly 25 does not count. Fields that are gone or switched off may still be listed, hence
// the count over live ones after the quick size check.
bool TeslaCoilBehaviour::MeetsPairingConditions() const {
  if (unfit || !Activated || !enabled || whCapturers.size() < 2) return false;
  if (!physicalBehaviour || physicalBehaviour->Charge() < kLeastPairingCharge) return false;
  const auto charged = std::count_if(whCapturers.begin(), whCapturers.end(), [](const auto& field) {
    return field && field->Activated && field->PhysicalBehaviour &&
           field->PhysicalBehaviour->Charge() > kLeastPairingCharge;
  });
  return charged >= 2;
}

void TeslaCoilBehaviour::OnPhysicsStep() {
  // Stored before the search so that a partner can read it. A coil that steps earlier sees the
  // value from the step before, so pairing can begin a step late.
  whReady = MeetsPairingConditions();
  if (!whReady) return DestroyPairingEffect();

  Ref<TeslaCoilBehaviour> partner;
  // The point turns and scales with the coil. Of two upright coils only the lower finds the other;
  // the upper finds no partner and feels no force from here. Both find each other when they face
  // one another.
  for (const Ref<Collider>& collider : physics::OverlapPoint(object->TransformPoint({0, kPartnerDistance}))) {
    const auto coil = collider->object->GetComponentInParent<TeslaCoilBehaviour>();
    if (coil && coil != this && coil->whReady) {
      partner = coil;
      break;
    }
  }
  if (!partner) return DestroyPairingEffect();

  const Vec2 midpoint = (object->Position() + partner->object->Position()) / 2;
  // One effect serves the pair: whichever coil gets here first owns it, and the other sees it
  // through partner. The forces wait for the step after it appears, and without a Wh prefab they
  // do not come at all.
  if (!instantiatedWhO && !partner->instantiatedWhO) {
    if (Wh) instantiatedWhO = Instantiate(Wh, midpoint);
    return;
  }
  if (instantiatedWhO) instantiatedWhO->SetPosition(midpoint);
  // physicalBehaviour itself needs no check, since MeetsPairingConditions has already refused a
  // coil without one. The force below has the same size at any distance and pushes this coil away
  // from its partner.
  if (!physicalBehaviour->rigidbody) return;
  physicalBehaviour->rigidbody->AddTorque(Random::Range(-1, 1) * kPairingTorque);
  physicalBehaviour->rigidbody->AddForce(Normalised(object->Position() - partner->object->Position()) *
                                         kPairingForce);
}

COMPONENT(TeslaCoilLightningBoltBehaviour) {
  type.Authored(FIELDS(Spark, LightningMaterial, lineRenderer, layer, curve, Radius));
  type.Runtime(FIELDS(seed, life, target, t, randomOffset, parent));
}

void TeslaCoilLightningBoltBehaviour::OnCreate() {
  if (!lineRenderer) lineRenderer = object->GetComponent<LineRenderer>();
  if (!lineRenderer) return;
  if (LightningMaterial) lineRenderer->material = LightningMaterial;
  // DrawArc computes world positions, so the line must not be transformed again by its object.
  lineRenderer->worldSpace = true;
  lineRenderer->positions.assign(kPointCount, object->Position());
  // Kept because StartArc scales the width afresh for a new arc; scaling the current width instead
  // would make the arcs grow without end.
  baseWidth = lineRenderer->width;
}

// Maps noise from 0..1 to -1..1, so 0.75 becomes 0.5. Swapping the two arguments gives x and y
// different courses. The result depends on time and seed alone: calls in one frame with the same
// frequency agree.
Vec2 TeslaCoilLightningBoltBehaviour::SmoothRandom(float frequency) const {
  const float time = Time::Now() * frequency;
  return {2 * PerlinNoise(time, seed) - 1, 2 * PerlinNoise(seed, time) - 1};
}

void TeslaCoilLightningBoltBehaviour::OnFrame() {
  t += Time::Delta();
  // life starts at 0, so the first frame with any time in it already starts an arc.
  if (t > life) {
    t = 0;
    StartArc();
  }
  DrawArc(EndPoint());
}

void TeslaCoilLightningBoltBehaviour::StartArc() {
  FindTarget();
  seed = Random::Range(-kSeedRange, kSeedRange);
  // About one arc in twenty gets the long life. At 60 frames a second, an arc with a life of 0.02
  // is drawn at ages 0 and 0.017 and replaced on the next frame.
  life = Utils::RandomBetween(Random::Value() > 1 - kLongArcChance ? kLongArcLife : kShortArcLife);
  if (lineRenderer) lineRenderer->width = baseWidth * Utils::RandomBetween(kWidthMultiplier);
  randomOffset = Random::InsideUnitCircle() * kEndScatter;
}

// The nearest conducting body, give or take a unit, so that two arcs of one coil often part ways.
void TeslaCoilLightningBoltBehaviour::FindTarget() {
  const Vec2 origin = object->Position();
  const Ref<GameObject> own = parent ? parent->object->Root() : object->Root();
  // Left null when nothing fits, which makes EndPoint flicker into the air.
  target = nullptr;
  float nearest = kLargestFloat;
  for (const Ref<Collider>& collider :
       physics::OverlapCircle(origin, Radius, QueryFilter(layer).AtMost(kOverlapBufferSize))) {
    if (collider->object->IsWithin(own)) continue;
    const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(collider->object);
    if (!body || !body->Properties || !body->Properties->Conducting) continue;
    // Drawn anew for each candidate. Bodies 3 and 3.5 units away may thus measure 3.6 and 2.9, and
    // the farther one wins.
    const Vec3 scatter = Random::InsideUnitSphere();
    const float distance = DistanceSquared(collider->object->Position(), origin + Vec2(scatter.x, scatter.y));
    if (distance < nearest) {
      nearest = distance;
      target = body;
    }
  }
  colliderArray.clear();
  if (target) colliderArray.assign(target->colliders.begin(), target->colliders.end());
}

// More than a lookup: with a live target it also charges, shakes and sparks, so it must run once a
// frame. Without one, the end jumps to a new random point within Radius on every call.
Vec2 TeslaCoilLightningBoltBehaviour::EndPoint() {
  const Vec2 origin = object->Position();
  if (!target || target->isDisintegrated) return origin + Random::InsideUnitCircle() * Radius;

  // randomOffset holds for the whole arc and only decides which collider is hit: every collider
  // offers its point closest to the coil, and the one nearest to aim wins. If no collider is left,
  // the body's own position serves.
  const Vec2 aim = origin + randomOffset;
  Vec2 end = target->object->Position();
  float nearest = kLargestFloat;
  for (const Ref<Collider>& collider : colliderArray) {
    if (!collider) continue;
    const Vec2 point = collider->ClosestPoint(origin);
    if (const float distance = DistanceSquared(point, aim); distance < nearest) {
      nearest = distance;
      end = point;
    }
  }
  // Per arc, so two arcs on one body add 8 a second.
  target->charge += kChargeRate * Time::Delta();
  if (target->rigidbody) target->rigidbody->AddImpulse(Random::InsideUnitCircle() * kShakeImpulse);
  // Asks for raw noise above 0.995, which keeps sparks rare.
  if (SmoothRandom(10).x > kSparkThreshold) {
    if (parent) parent->PlaySparkSound();
    if (Spark) SpawnEffect(Spark, end);
  }
  return end;
}

// The arc shivers with fine noise, swings along the curve, rises against gravity and spreads as it ages.
void TeslaCoilLightningBoltBehaviour::DrawArc(Vec2 end) {
  const Vec2 origin = object->Position();
  const Vec2 gravity = physics::Gravity();
  const Vec2 q = SmoothRandom(5);
  for (int i = 0; i < kPointCount; ++i) {
    // Runs from 0 at the coil to exactly 1 at the end, as 63 steps join 64 points.
    const float s = static_cast<float>(i) / (kPointCount - 1);
    const Vec2 b = LerpUnclamped(origin, end, s);
    const Vec2 a = Utils::GetPerlin2Mapped(b.x * 3.354f - seed, seed + b.y * 3.354f);
    const Vec2 c = Utils::GetPerlin2Mapped(b.x * 0.3f - seed, b.y * 0.3f + seed);
    const float swing = curve.Evaluate(s) * 1.4f;
    // The terms with t vanish at age 0 and grow from there. At 0.3 seconds the fine noise weighs
    // about 0.79, and a gravity of 10 lifts the line by 0.39. The noise is sampled by world
    // position, so the shape holds still while the ends move, and q shifts all points alike.
    positions[i] = b + (t * 5.25f) * 0.5f * a + (swing * c - t * gravity * 0.1f) * 1.3f + q * 0.02f;
  }
  if (lineRenderer) lineRenderer->positions.assign(positions.begin(), positions.end());
}

}  // namespace game
