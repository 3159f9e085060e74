/*
 * Runs the life of a wire as a joint with a line drawn along it. On the first frame SetUpJoint
 * adopts or rebuilds the joint, and Initialise then makes the line, calls Created and tells the
 * bodies. Physics steps renew the break force and call Tick, while frames reshape the line, follow
 * the pointer and show stress. A broken joint or a lost far end destroys the wire, and OnDestroy
 * then takes the line, the joint and the undo entry with it.
 */
#include "interaction/connections/wires/wire.h"

#include "core/global.h"
#include "core/messages.h"
#include "core/utils/random.h"
#include "engine/audio/audio_clip.h"
#include "engine/physics/collision.h"
#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/render/shapes/line_renderer.h"
#include "interaction/connections/fastened_bodies.h"
#include "mods/mod_api.h"
#include "state/optout.h"
#include "state/undo.h"

namespace game {
namespace {

constexpr int kSortingOrder = -2;
// At 50 steps a second this would come to about one creak in 67 seconds under load.
constexpr float kCreakChance = 0.0003f;  // per physics step
constexpr float kCreakVolume = 0.5f;

}  // namespace

COMPONENT(WireBehaviour) {
  type.Saved(FIELDS(physicalBehaviour, otherPhysicalBehaviour, Joint_ConnectedAnchor, Joint_Anchor, WireWidth,
                    WireColor, WireMaterialName));
  type.Saved(FIELDS(usedToHaveConnectedBody, currentConnectedAnchor, currentAnchor, currentBreakingForce));
  type.Authored(FIELDS(WireMaterial));
  type.Runtime(FIELDS(lineRenderer, untypedJoint));
  type.Receives<msg::Slice>(&WireBehaviour::Slice);
  type.Receives<msg::OnJointBreak2D>(&WireBehaviour::OnJointBreak2D);
}

template <class Message>
void WireBehaviour::TellBodies() {
  for (Ref<PhysicalBehaviour> body : {otherPhysicalBehaviour, physicalBehaviour})
    if (body) body->object->Broadcast<Message>(this);
}

void WireBehaviour::OnCreate() {
  physicalBehaviour = object->GetComponent<PhysicalBehaviour>();
  // ShowStress leaves its tint on the line, so the wire's own colour is put back when that view is
  // switched off.
  Global::main->LimbStatusToggled.Add(this, [this](bool shown) {
    if (!shown && lineRenderer) lineRenderer->SetColor(WireColor);
  });
}

void WireBehaviour::OnFirstFrame() {
  // The name is saved but the material is not, so a restored wire finds its material by name. The
  // next line keeps the name in step with a material that a tool has set.
  if (!WireMaterial) WireMaterial = Load<Material>("Materials/" + WireMaterialName);
  if (WireMaterial) WireMaterialName = WireMaterial->name;
  // Initialise reads untypedJoint, which SetUpJoint fills in.
  SetUpJoint();
  Initialise();
}

void WireBehaviour::RecordJoint() {
  currentAnchor = untypedJoint->Anchor();
  currentBreakingForce = untypedJoint->breakForce;
  RecordConnectedAnchor();
}

void WireBehaviour::RecordConnectedAnchor() {
  const Vec2 anchor = untypedJoint->ConnectedAnchor();
  // With the root unturned and unscaled at (3, 0), a world point (5, 1) is kept as (2, 1).
  // RestoreJoint on a copy whose root is at (10, 0) then hangs it from (12, 1).
  currentConnectedAnchor =
      untypedJoint->ConnectedBody() ? anchor : object->Root()->InverseTransformPoint(anchor);
}

void WireBehaviour::RestoreJoint() {
  AnchoredJoint& joint = *untypedJoint;
  const Ref<Rigidbody> far = otherPhysicalBehaviour ? otherPhysicalBehaviour->rigidbody : nullptr;
  // A default that a family may change after AdoptOrRebuild, as the welds do.
  joint.SetCollideConnected(true);
  joint.SetConnectedBody(far);
  joint.SetAnchor(currentAnchor);
  joint.SetConnectedAnchor(far ? currentConnectedAnchor
                               : object->Root()->TransformPoint(currentConnectedAnchor));
  joint.breakForce = currentBreakingForce;
  // A wire that was copied without its far body must not tug at its own before it is removed.
  joint.enabled = far || !usedToHaveConnectedBody;
}

void WireBehaviour::Initialise() {
  CreateLine();
  if (const Ref<Rigidbody> far = untypedJoint->ConnectedBody()) {
    // Stays set once the far body is gone, which tells a wire that lost its end from one tied to
    // the world.
    usedToHaveConnectedBody = true;
    otherPhysicalBehaviour = far->object->GetComponent<PhysicalBehaviour>();
  }
  // Comes before ShapeLine because it may change the space that the positions are given in, as the
  // welds do.
  Created();
  ShapeLine(lineRenderer->positions);
  ModAPI::InvokeWireCreated(this, this);
  TellBodies<msg::OnCableConnect>();
}

void WireBehaviour::CreateLine() {
  lineChild = CreateObject("Wire", object);
  lineChild->AddComponent<Optout>();
  lineRenderer = lineChild->AddComponent<LineRenderer>();
  LineRenderer& line = *lineRenderer;
  // One more position than segments: the default single segment has two ends.
  line.positions.assign(GetVertexCount() + 1, {});
  line.SetColor(WireColor);
  line.sortingLayer = SortingLayer::Top;
  line.sortingOrder = kSortingOrder;
  line.width = WireWidth;
  line.roundCaps = true;
  line.material = WireMaterial;
  line.textureMode = LineRenderer::TextureMode::Tile;
}

void WireBehaviour::OnPhysicsStep() {
  if (!untypedJoint) return;
  // Worked out afresh from the unburnt strength in each step. Starting from the last result would
  // count the same burning again and again.
  if (breakForceBuffer)
    untypedJoint->breakForce =
        StrengthAfterBurning(*breakForceBuffer, physicalBehaviour, otherPhysicalBehaviour);
  Tick();
}

void WireBehaviour::OnFrame() {
  if (Global::main->GetPausedMenu()) return;
  if (HasLostFarEnd(untypedJoint, otherPhysicalBehaviour, usedToHaveConnectedBody)) {
    // Out of sight at once: a thumbnail is pictured before the end of the frame.
    if (lineChild) lineChild->SetActive(false);
    return Destroy(this);
  }
  // The root swings about a point of the world, and a copy is to hang as the original does now.
  if (!usedToHaveConnectedBody) RecordConnectedAnchor();
  if (!lineRenderer) {
    IsMouseInsideBounds = false;
    return;
  }
  ShapeLine(lineRenderer->positions);
  CheckMouseInput();
  if (Global::main->ShowLimbStatus && !IsMouseInsideBounds) ShowStress();
}

void WireBehaviour::OnDestroy() {
  ModAPI::InvokeWireDestroyed(this, this);
  UndoControllerBehaviour::DeregisterAction(UndoControllerBehaviour::FindRelevantAction(this));
  // Sent while the joint is still there, before it is destroyed below.
  TellBodies<msg::OnCableDisconnect>();
  Destroy(lineChild);
  Destroy(untypedJoint);
}

void WireBehaviour::ShapeLine(std::span<Vec2> vertices) {
  const Vec2 from = untypedJoint->WorldAnchor(), to = untypedJoint->WorldConnectedAnchor();
  // Needs at least two positions, since the count less one is the divisor.
  for (size_t i = 0; i < vertices.size(); ++i)
    vertices[i] = Lerp(from, to, static_cast<float>(i) / static_cast<float>(vertices.size() - 1));
}

void WireBehaviour::Slice() {
  // The buffer must go to zero too, or the next physics step would work out a break force from the
  // old strength and undo the slice.
  if (breakForceBuffer) breakForceBuffer = 0.f;
  if (untypedJoint) untypedJoint->breakForce = untypedJoint->breakTorque = 0;
}

void WireBehaviour::OnJointBreak2D(Ref<Joint> joint) {
  // The object may carry several joints, and the break of another one must not remove this wire.
  if (joint != untypedJoint) return;
  JointBroken();
  Destroy(this);
}

float WireBehaviour::GetNormalisedStress() const {
  // Both sides stay squared, which saves a root: a force of 30 against a break force of 100 gives
  // 0.09. An infinite break force gives 0.
  return LengthSquared(untypedJoint->ReactionForce()) / Square(untypedJoint->breakForce);
}

void WireBehaviour::ShowStress() {
  if (untypedJoint->breakForce == kInfinity) return;
  lineRenderer->SetColor(Lerp(WireColor, colors::kRed, Min(std::sqrt(GetNormalisedStress()), 1)));
}

void WireBehaviour::SetColor(Color color) {
  WireColor = color;
  if (lineRenderer) lineRenderer->SetColor(color);
}

void WireBehaviour::SetThickness(float width) { lineRenderer->width = width; }

void WireBehaviour::WhitenLegacyColour() {
  // Compares with a small tolerance, about 0.00001 over the four channels together, so a rounding
  // error in a stored colour does not matter.
  const Color off = WireColor - LegacyColour;
  if (Square(off.r) + Square(off.g) + Square(off.b) + Square(off.a) < 1e-10f) SetColor(colors::kWhite);
}

void WireBehaviour::PlayBreakSound(std::span<const Asset<AudioClip>> clips) const {
  if (!physicalBehaviour || clips.empty()) return;
  const Asset<AudioClip> clip = Utils::PickRandom(clips);
  physicalBehaviour->PlayClipOnce(clip, Random::Value());
}

void WireBehaviour::PlayBreakSound(std::string_view folder) const {
  PlayBreakSound(LoadAll<AudioClip>(folder));
}

bool WireBehaviour::Creak(std::span<const Asset<AudioClip>> clips, float leastLoad) const {
  // The rare chance is tried before the stress, so the joint's force is seldom asked for. The load
  // is squared to match GetNormalisedStress.
  const bool creaks = physicalBehaviour && !clips.empty() && Utils::Chance(kCreakChance) &&
                      GetNormalisedStress() > Square(leastLoad);
  if (creaks) physicalBehaviour->PlayClipOnce(Utils::PickRandom(clips), kCreakVolume);
  return creaks;
}

// The line's own bounds reach only half as far from its middle as the pointer may be.
Bounds WireBehaviour::GetVisualBounds() const { return lineRenderer->WorldBounds().Grown(WireWidth / 2); }
bool WireBehaviour::IsMouseInsideCollider() const { return IsMouseNear(*lineRenderer, WireWidth); }
void WireBehaviour::OnMouseOverlapEvent(bool overlap) { Highlight(*lineRenderer, overlap, WireMaterial); }

}  // namespace game
