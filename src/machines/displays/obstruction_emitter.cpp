#include "machines/displays/obstruction_emitter.h"

#include <cmath>

#include "core/messages.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"

namespace game {
namespace {

// Units. Wider than the cast, so that what leans on the wall's side does not cut the beam short.
constexpr float kWallWidth = 0.12f;
constexpr float kShortestWall = 0.01f;

}  // namespace

COMPONENT(ObstructionEmitterBehaviour) {
  type.Saved(FIELDS(Activated, MaximumDistance));
  type.Authored(FIELDS(LineRenderer, EdgeCollider, AudioSource, HitLayers));
  type.Operations(METHODS(UpdateActivation));
  type.Receives<msg::Use>(&ObstructionEmitterBehaviour::Use);
}

void ObstructionEmitterBehaviour::OnFirstFrame() {
  KeepMassInBase();
  UpdateActivation();
}

// A wall as long as the beam would draw the centre of mass up it, and balance the emitter on its end. The
// centre stays in the base, while the wall still makes the emitter slow to turn, so that it stands its
// ground.
void ObstructionEmitterBehaviour::KeepMassInBase() {
  const Ref<Rigidbody> body = object->GetComponentInParent<Rigidbody>();
  if (!body || !EdgeCollider) return;
  EdgeCollider->enabled = false;
  body->SetCentreOfMass(body->CentreOfMass());
}

void ObstructionEmitterBehaviour::OnEnable() { UpdateActivation(); }

// The hum keeps its state.
void ObstructionEmitterBehaviour::OnDisable() {
  if (EdgeCollider) EdgeCollider->enabled = false;
  if (LineRenderer) LineRenderer->enabled = false;
}

void ObstructionEmitterBehaviour::Use(const ActivationPropagation&) {
  if (!enabled) return;
  Activated = !Activated;
  UpdateActivation();
}

void ObstructionEmitterBehaviour::UpdateActivation() {
  if (Activated) CalculateShape();
  if (EdgeCollider) EdgeCollider->enabled = Activated;
  if (LineRenderer) LineRenderer->enabled = Activated;
  if (!AudioSource) return;
  if (Activated) {
    // Started first, so that a hum that goes on also moves to its new place.
    const float length = AudioSource->clip ? AudioSource->clip->length : 0;
    AudioSource->Play();
    AudioSource->SetPlaybackTime(length * Random::Value());
  } else {
    AudioSource->Stop();
  }
}

void ObstructionEmitterBehaviour::OnPhysicsStep() {
  if (Activated) CalculateShape();
}

// The cast starts inside the emitter and its own wall, which must not stop it. A moving body that has come
// into the wall from the side is no obstacle either: the wall stays, so that the solver pushes it back out,
// as a wall should. One that has come down onto its end does cut it, or the wall would spring up through
// it. Anything fixed cuts the beam wherever it is.
void ObstructionEmitterBehaviour::CalculateShape() {
  const Ref<Rigidbody> own = object->GetComponentInParent<Rigidbody>();
  const bool walled = EdgeCollider && EdgeCollider->enabled;
  const Vec2 end = walled ? EdgeCollider->object->TransformPoint(vertices[1]) : Vec2();
  float distance = MaximumDistance;
  const RayHits hits = physics::CircleCastAll(object->Position(), kCastRadius, object->Up(), MaximumDistance,
                                              QueryFilter(HitLayers).WithoutTriggers());
  for (const RayHit& hit : hits) {
    if ((own && hit.body == own) || hit.collider == EdgeCollider) continue;
    if (walled && hit.body && hit.body->IsDynamic() && hit.distance < WallLength() &&
        !hit.collider->Contains(end) && EdgeCollider->SeparationFrom(hit.collider).distance <= 0)
      continue;
    distance = hit.distance;
    break;
  }
  SetNewDistance(distance);
}

void ObstructionEmitterBehaviour::SetNewDistance(float distance) {
  if (std::abs(distance - lastDist) <= kDistanceTolerance) return;
  lastDist = distance;
  vertices[1] = {0, distance - kWallGap};
  if (LineRenderer) LineRenderer->positions = {{0, 0}, {0, distance}};
  if (EdgeCollider) {
    const float length = Max(vertices[1].y - vertices[0].y, kShortestWall);
    EdgeCollider->SetSize({kWallWidth, length});
    EdgeCollider->SetOffset({0, vertices[0].y + length / 2});
  }
}

float ObstructionEmitterBehaviour::WallLength() const { return vertices[1].y; }

}  // namespace game
