/*
 * Hinges one body to a second one, or to the world, and marks the spot with a sprite that it owns.
 * The first frame builds the joint and then the sprite, so the saved fields have to be set before
 * it. From then on each physics step rewrites the break force from the stored initial one, and
 * each unpaused frame checks the far end, the sprite's place and the mouse. A lost far end or a
 * broken joint destroys the component, and OnDestroy then takes the sprite and joint with it.
 */
#include "interaction/connections/pin.h"

#include "core/global.h"
#include "core/joints/parenting.h"
#include "core/messages.h"
#include "core/utils/layers.h"
#include "core/utils/queries.h"
#include "engine/physics/collision.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "interaction/connections/fastened_bodies.h"
#include "mods/mod_api.h"
#include "state/contraptions/thumbnail_creator.h"
#include "state/optout.h"

namespace game {
namespace {

constexpr float kReferenceMass = 5;
constexpr float kHeadRadius = 1.f / 14;

}  // namespace

COMPONENT(PinBehaviour) {
  type.Saved(FIELDS(BreakingThreshold, Other, LocalAnchor, UsedToHaveConnectedBody, PinSpritePath));
  type.Runtime(FIELDS(PhysicalBehaviour, Joint, SpriteChild, SpriteRenderer));
  type.Receives<msg::Slice>(&PinBehaviour::Slice);
  type.Receives<msg::OnJointBreak2D>(&PinBehaviour::OnJointBreak2D);
}

void PinBehaviour::OnCreate() { PhysicalBehaviour = object->GetComponent<game::PhysicalBehaviour>(); }

void PinBehaviour::OnEnable() {
  if (SpriteChild) SpriteChild->SetActive(true);
}

void PinBehaviour::OnDisable() {
  Hover::OnDisable();
  if (SpriteChild) SpriteChild->SetActive(false);
}

void PinBehaviour::OnFirstFrame() {
  CreateJoint();
  CreateSprite();
  ModAPI::InvokePinCreated(this, this);
}

void PinBehaviour::CreateJoint() {
  Joint = object->AddComponent<HingeJoint>();
  // Before the second body is connected, whose mass is not to count.
  initialBreakForce = Utils::CalculateBreakForceForCable(*Joint, BreakingThreshold, kReferenceMass, 1);
  Joint->breakForce = initialBreakForce;
  Joint->SetAnchor(LocalAnchor);
  if (Other) Joint->SetConnectedBody(Other->rigidbody);
}

void PinBehaviour::CreateSprite() {
  SpriteChild = CreateObject("Pin");
  SpriteChild->SetPosition(object->TransformPoint(LocalAnchor));
  SpriteChild->AddComponent<Optout>();
  ThumbnailCreator::Adopt(SpriteChild);
  parentConstraint = SpriteChild->AddComponent<ParentConstraint>();
  parentConstraint->Source = object;
  SyncChildPos();

  // The pin goes one step in front of the frontmost body: if that is drawn at order 4, the pin
  // gets 5 on the same layer.
  const Sorting front = Utils::GetTopMostLayer(Other ? Other->spriteRenderer : nullptr,
                                               object->GetComponent<engine::SpriteRenderer>());
  SpriteRenderer = SpriteChild->AddComponent<engine::SpriteRenderer>();
  SpriteRenderer->sortingLayer = front.layer;
  SpriteRenderer->sortingOrder = front.order + 1;
  SpriteRenderer->sprite = Load<Sprite>(PinSpritePath);
}

void PinBehaviour::SyncChildPos() {
  // The sprite is no child of the body, so the body's scale has to be applied by hand: an anchor
  // of (0.5, 0) on a body scaled by 2 gives an offset of (1, 0).
  parentConstraint->TranslationOffset = LocalAnchor * object->WorldScale();
}

void PinBehaviour::OnPhysicsStep() {
  // Starts from the initial force and not from the joint's current one, so that the loss does not
  // compound from step to step. An unbreakable pin is skipped and stays so.
  if (Joint && initialBreakForce < kInfinity)
    Joint->breakForce = StrengthAfterBurning(initialBreakForce, PhysicalBehaviour, Other);
}

void PinBehaviour::OnFrame() {
  if (Global::main->GetPausedMenu()) return;
  if (HasLostFarEnd(Joint, Other, UsedToHaveConnectedBody)) return Destroy(this);
  if (!SpriteChild) return;
  SyncChildPos();
  CheckMouseInput();
}

void PinBehaviour::OnDestroy() {
  ModAPI::InvokePinDestroyed(this, this);
  Destroy(SpriteChild);
  Destroy(Joint);
}

bool PinBehaviour::AttachedToWall() const { return static_cast<bool>(Other); }

void PinBehaviour::Slice() {
  // The stored force has to go as well, or OnPhysicsStep would work out the break force from the
  // old strength again.
  initialBreakForce = 0;
  if (Joint) Joint->breakForce = Joint->breakTorque = 0;
}

void PinBehaviour::OnJointBreak2D(Ref<engine::Joint> joint) {
  // The break of some other joint leaves the pin alone.
  if (joint == Joint) Destroy(this);
}

Bounds PinBehaviour::GetVisualBounds() const { return SpriteRenderer->WorldBounds(); }

bool PinBehaviour::IsMouseInsideCollider() const {
  return DistanceSquared(Global::main->MousePosition, SpriteChild->Position()) < Square(kHeadRadius);
}

void PinBehaviour::OnMouseOverlapEvent(bool overlap) { Highlight(*SpriteRenderer, overlap); }

}  // namespace game
