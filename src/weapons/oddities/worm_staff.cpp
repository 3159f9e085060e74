/*
 * Moves a fan of line-drawn worms around a staff and lets them pull at colliders in range.
 * OnFirstFrame spreads the worms evenly and stores the rest points they spring back to; OnFrame
 * then gathers the nearby colliders once and steps the worms one after another. A worm is drawn
 * either to a collider that ActOnTarget picks or back to its rest point, and its points are
 * rebuilt from the moved tip. The worms share collisionBuffer, so it has to be filled before the
 * loop.
 */
#include "weapons/oddities/worm_staff.h"

#include <cmath>

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/skin/skin_material_handler.h"
#include "core/utils/random.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"

namespace game {
namespace {

constexpr float kDampingBase = 0.4f;
constexpr float kDrag = 0.5f;
constexpr float kStride = 0.6f;    // of the velocity, times the frame time
constexpr float kFarthest = 1.5f;  // ranges
constexpr float kWrithe = 0.2f;
constexpr float kWritheSpeed = 1.2f;
constexpr float kWritheLag = 0.1f;  // per point
constexpr float kCutNoiseSpeed = 15;
constexpr float kStabMark = 6;

}  // namespace

COMPONENT(WormStaffBehaviour) {
  type.Authored(FIELDS(VertexCount, Range, Damage, CutChance, Center, Layer, Rigidbody, LineRenderers));
}

void WormStaffBehaviour::OnFirstFrame() {
  const int n = static_cast<int>(LineRenderers.size());
  worms.resize(n);
  collisionBuffer.reserve(n + 1);
  for (int i = 0; i < n; ++i) {
    const float a = i * 2 * kPi / n;
    const Vec2 c = Vec2{std::cos(a), std::sin(a)} * Range;
    Worm& worm = worms[i];
    worm.lineRenderer = LineRenderers[i];
    worm.vertices.resize(VertexCount);
    for (int k = 0; k < VertexCount; ++k) worm.vertices[k] = c * Clamp01(static_cast<float>(k) / VertexCount);
    if (worm.lineRenderer) worm.lineRenderer->positions = worm.vertices;
    worm.endPosition = worm.originalEndpos = c;
    worm.seed = Random::Range(0, 1000);
  }
}

void WormStaffBehaviour::OnFrame() {
  if (!Rigidbody) return;
  const float dt = Time::Delta(), now = Time::Now();
  // The exponent makes the decay per second independent of the frame rate: the factor is 0.4 a
  // frame at 60 frames a second and 0.4 squared, 0.16, at 30.
  const float damping = std::pow(kDampingBase, 60 * dt);
  const Vec2 centre = object->TransformPoint(Center);
  const Vec2 v = Rigidbody->VelocityAt(centre);
  collisionBuffer.clear();
  for (const Ref<Collider>& found :
       physics::OverlapCircle(centre, Range, QueryFilter(Layer).AtMost(static_cast<int>(worms.size()) + 1)))
    collisionBuffer.push_back(found);

  for (Worm& worm : worms) {
    worm.velocity -= v * kDrag;
    // A worm that acts on something gets no spring toward its rest point in that frame, so it can
    // stay stretched out.
    if (!ActOnTarget(static_cast<int>(collisionBuffer.size()), worm))
      worm.velocity += worm.originalEndpos - worm.endPosition;
    worm.velocity *= damping;

    worm.endPosition += object->InverseTransformVector(worm.velocity * (kStride * dt));
    if (Length(worm.endPosition) > kFarthest * Range)
      worm.endPosition = Normalised(worm.endPosition) * (kFarthest * Range);

    for (int k = 0; k < VertexCount; ++k) {
      const float s = static_cast<float>(k) / VertexCount;
      // Both terms grow with s, so point 0 stays at the origin. With 4 points s ends at 0.75, and
      // the last point drawn lies three quarters of the way to endPosition. The lag makes a point
      // repeat its inner neighbour's noise about 0.08 seconds later.
      worm.vertices[k] =
          worm.endPosition * Clamp01(s) +
          Utils::GetPerlin2Mapped(kWritheSpeed * now - kWritheLag * k, worm.seed) * (kWrithe * s);
    }
    if (worm.lineRenderer) worm.lineRenderer->positions = worm.vertices;
  }
}

bool WormStaffBehaviour::ActOnTarget(int count, Worm& worm) {
  // One collider in range is not enough, whatever it belongs to. Drawing the staff's own collider
  // also counts as no target, and the worm springs back for that frame.
  if (count <= 1) return false;
  const Ref<Collider> target = Utils::PickRandom(collisionBuffer, count);
  if (!target || target->object == object) return false;
  const Vec2 end = worm.lineRenderer ? worm.lineRenderer->object->TransformPoint(worm.endPosition)
                                     : object->TransformPoint(worm.endPosition);
  if (const auto limb = target->object->GetComponent<LimbBehaviour>()) {
    if (const Ref<engine::Rigidbody> body = target->AttachedBody())
      moveToTargetAndTarget(worm, *target, end, *body);
    // Noise that changes smoothly makes the cuts come in runs of frames rather than singly, and
    // the seed keeps the worms from cutting in step.
    if (PerlinNoise(worm.seed, kCutNoiseSpeed * Time::Now()) < CutChance) {
      limb->Damage(Damage);
      ++limb->CirculationBehaviour->StabWoundCount;
      limb->SkinMaterialHandler->AddDamagePoint(DamageType::Stab, end, kStabMark);
      limb->CirculationBehaviour->Cut(end, Random::InsideUnitCircle());
    }
    return true;
  }
  const Ref<engine::Rigidbody> body = target->AttachedBody();
  if (!body) return false;
  moveToTargetAndTarget(worm, *target, end, *body);
  return true;
}

void WormStaffBehaviour::moveToTargetAndTarget(Worm& worm, const Collider& target, Vec2 end,
                                               engine::Rigidbody& body) {
  const Vec2 q = target.WorldBounds().ClosestPoint(end);
  worm.velocity += q - end;
  body.AddForceAt(Random::InsideUnitCircle(), q);
}

}  // namespace game
