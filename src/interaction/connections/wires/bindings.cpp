/*
 * Draws a weld as a line in the space of its own object, so the line moves with that body without
 * being rewritten. ShapeLine shifts the two ends when the weld gives, and the steel and wooden
 * kinds add creaking and burning.
 */
#include "interaction/connections/wires/bindings.h"

#include "engine/audio/audio_clip.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"

namespace game {
namespace {

/// The line does not follow a weld that gives by less than this.
constexpr float kLeastMoveSquared = 0.001f;
// A share of the break force. Creak squares it, so 0.2 is passed once GetNormalisedStress is above
// 0.04.
constexpr float kCreakingLoad = 0.2f;

}  // namespace

COMPONENT(FixedJointWireBehaviour) {
  type.Saved(FIELDS(localRenderEndpoint));
  type.Runtime(FIELDS(typedJoint));
}

void FixedJointWireBehaviour::SetUpJoint() {
  AdoptOrRebuild(typedJoint);
  // Must follow AdoptOrRebuild, since RestoreJoint turns collisions between the two bodies on.
  typedJoint->SetCollideConnected(false);
}

void FixedJointWireBehaviour::Created() { lineRenderer->worldSpace = false; }

void FixedJointWireBehaviour::ShapeLine(std::span<Vec2> vertices) {
  const Ref<Rigidbody> far = typedJoint->ConnectedBody();
  const Vec2 start = typedJoint->Anchor();
  const Vec2 end = far ? object->InverseTransformPoint(far->object->TransformPoint(localRenderEndpoint))
                       : localRenderEndpoint;
  // The line stays as it is while both ends are within about 0.032 units, the root of 0.001.
  if (Max(DistanceSquared(vertices.front(), start), DistanceSquared(vertices.back(), end)) <=
      kLeastMoveSquared)
    return;
  vertices.front() = start;
  vertices.back() = end;
}

COMPONENT(FixedCableBehaviour) {}

void FixedCableBehaviour::Created() {
  FixedJointWireBehaviour::Created();
  WhitenLegacyColour();
}

COMPONENT(SteelBindingBehaviour) {}
COMPONENT(WoodenBindingBehaviour) {}

void SteelBindingBehaviour::Created() {
  FixedJointWireBehaviour::Created();
  WeakenByBurning();
  SetColor(colors::kWhite);
  lineRenderer->roundCaps = false;
  lineRenderer->sortingLayer = SortingLayer::Background;
  stress = LoadAll<AudioClip>(StressSoundFolder());
}

void SteelBindingBehaviour::Tick() { Creak(stress, kCreakingLoad); }

}  // namespace game
