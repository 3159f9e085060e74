/*
 * Ties two bodies together with a breakable spring and draws strands of tissue between them.
 * `CreateJoint` makes the spring, starts the grace timer, grows the strands and turns on frame
 * ticking. Each frame then measures the gap between the spring's anchors, snaps strands that it
 * overstretches and draws the bundle. A broken spring, a lost or inactive neighbour, or the end of
 * this component leads to `DestroyJoint`, which undoes all of it.
 */
#include "bodies/gore/gore_string.h"

#include <stdexcept>

#include "bodies/liquids/blood_container.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/sketch_renderer.h"

namespace game {
namespace {

constexpr float kRestLength = 0.05f;
constexpr float kBreakForceFactor = 1.5f;
constexpr int kFewestStrands = 5;
constexpr int kMostStrands = 13;
constexpr float kThickest = 2;
/// The break force at which a strand of strength 1 stretches one unit.
constexpr float kForcePerReach = 12;
/// Strands grow thinner only beyond this length.
constexpr float kSlackLength = 0.25f;
constexpr float kWidthUnit = 0.001f;
constexpr float kLightestTone = 1.5f;
constexpr float kDarkestTone = 0.7f;
constexpr float kSnapVolume = 0.5f;

}  // namespace

COMPONENT(GoreStringBehaviour) {
  type.Authored(FIELDS(Other, OriginLine, OtherLine, CreateJointOnStart, JointDampening, JointFreq,
                       JointBreakThreshold, InvincibilityTime));
  type.Authored(FIELDS(TissueColour, ColourSource, LineWidthMultiplier, LayerToDrawOn, RenderOrder,
                       TissueSnapClips, AudioSource));
  type.Runtime(FIELDS(Joint));
  // The spring itself is not saved; this flag makes a rebuilt copy create a new one on its first
  // frame.
  type.Saved(FIELDS(HadJointWhenSerialised));
  type.Receives<msg::OnJointBreak2D>(&GoreStringBehaviour::OnJointBreak2D);
}

void GoreStringBehaviour::OnFirstFrame() {
  // A string made before the first frame must keep ticking, so it leaves before ticking is
  // switched off.
  if (Joint) return;
  SetTicking(Phase::Frame, false);
  if (CreateJointOnStart || HadJointWhenSerialised) CreateJoint();
}

void GoreStringBehaviour::CreateJoint() {
  if (Joint) {
    LogError("Tried to create gore string joint again after it has already been created");
    return;
  }
  // Checked before anything changes, so a throw leaves no half-made string behind.
  if (!Other || !object->GetComponent<Rigidbody>())
    throw std::runtime_error(
        "Tried to create gore string joint without a rigidbody on either one or both ends");

  HadJointWhenSerialised = true;
  Joint = object->AddComponent<SpringJoint>();
  Joint->SetConnectedBody(Other);
  Joint->SetAnchor(OriginLine.GetMidpoint());
  Joint->SetConnectedAnchor(OtherLine.GetMidpoint());
  Joint->SetAutoDistance(false);
  Joint->SetDistance(kRestLength);
  Joint->SetFrequency(JointFreq);
  Joint->SetDampingRatio(JointDampening);
  // Until this runs the spring has no finite break force, so neither it nor a strand can snap.
  // With the default threshold of 4 the force then becomes 6.
  gracePeriod = CallAfter(InvincibilityTime, [this] { SetBreakForce(); });

  GrowStrands();
  SetTicking(Phase::Frame, true);
}

void GoreStringBehaviour::GrowStrands() {
  // An object of its own, so that neither snapshots nor the person's sorting group take it in.
  if (!lines) lines = CreateObject("Gore string")->AddComponent<SketchRenderer>();
  lines->object->SetLayer(LayerToDrawOn);
  lines->sortingOrder = RenderOrder;

  const int count = Random::RangeInt(kFewestStrands, kMostStrands + 1);
  // The first strand joins the midpoints, where the spring is anchored. Its infinite strength
  // makes its stretch count as zero, so it lasts as long as the spring. It is part of the count,
  // which leaves 4 to 12 random ones.
  lineData = {{.Pos1 = 0.5f, .Pos2 = 0.5f, .Thickness = kThickest, .Strength = kInfinity}};
  while (std::ssize(lineData) < count)
    lineData.push_back({.Pos1 = Random::Value(),
                        .Pos2 = Random::Value(),
                        .Thickness = Random::Range(0.5f, kThickest),
                        .Strength = Random::Range(0.1f, 1)});
}

void GoreStringBehaviour::DestroyJoint() {
  HadJointWhenSerialised = false;
  // Otherwise the old timer could cut short the grace time of a string created soon after.
  gracePeriod.Stop();
  // The strands live on an object of their own, which would outlast this one.
  if (lines) Destroy(lines->object);
  if (Joint) Destroy(Joint);
  lines = {};
  Joint = {};
  lineData.clear();
  SetTicking(Phase::Frame, false);
}

void GoreStringBehaviour::SetBreakForce() {
  if (Joint) Joint->breakForce = JointBreakThreshold * kBreakForceFactor;
}

void GoreStringBehaviour::OnJointBreak2D(Ref<engine::Joint> broken) {
  // The object may carry other joints, whose breaking must not end this string.
  if (broken.Get() != Joint.Get()) return;
  TryPlaySnapSound();
  DestroyJoint();
}

void GoreStringBehaviour::OnFrame() {
  if (!Joint || !lines || !Other || !Other->object->IsActive()) {
    DestroyJoint();
    return;
  }
  const float gap = Distance(Joint->WorldAnchor(), Joint->WorldConnectedAnchor());
  SnapOverstretched(gap);
  DrawStrands(gap);
}

void GoreStringBehaviour::SnapOverstretched(float gap) {
  // Infinite, as long as the spring cannot break.
  const float reach = Joint->breakForce / kForcePerReach;
  for (TissueString& strand : lineData) {
    // Strength counts squared. A break force of 6 gives a reach of 0.5, so a strand of strength 1
    // snaps beyond a gap of 0.5 and one of strength 0.5 beyond 0.125. Those already snapped are
    // skipped, or their sound would repeat each frame.
    if (strand.Thickness <= 0 || gap / (strand.Strength * strand.Strength) <= reach) continue;
    TryPlaySnapSound();
    strand.Thickness = 0;
  }
}

void GoreStringBehaviour::DrawStrands(float gap) {
  const Color colour = ColourSource ? ColourSource->GetComputedColor(TissueColour) : TissueColour;
  // At a multiplier of 1, a gap of 0.25 or less gives 0.004 per unit of thickness, and a gap of
  // 0.5 gives 0.002. The lower bound also keeps a closed gap from dividing by zero.
  const float width = LineWidthMultiplier * kWidthUnit / Max(gap, kSlackLength);
  for (const TissueString& strand : lineData) {
    // Tones that differ keep a bundle from looking like one band.
    const float tone = Lerp(kLightestTone, kDarkestTone, strand.Thickness / kThickest);
    // The thickest strands get a tone of 0.7 and one of thickness 1 gets 1.1. A snapped strand is
    // still passed on, with a width of zero.
    lines->Line(object->TransformPoint(OriginLine.GetPointAlong(strand.Pos1)),
                Other->object->TransformPoint(OtherLine.GetPointAlong(strand.Pos2)),
                std::abs(width * strand.Thickness), {colour.r * tone, colour.g * tone, colour.b * tone});
  }
}

void GoreStringBehaviour::TryPlaySnapSound() {
  if (TissueSnapClips.empty()) return;
  const Asset<AudioClip> clip = Utils::PickRandom(TissueSnapClips);
  if (AudioSource)
    AudioSource->PlayOneShot(clip, kSnapVolume);
  else if (const Ref<PhysicalBehaviour> body = object->GetComponent<PhysicalBehaviour>())
    body->PlayClipOnce(clip, kSnapVolume);
}

}  // namespace game
