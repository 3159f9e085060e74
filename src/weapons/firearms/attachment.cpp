/*
 * Mounts loose attachments on a gun and takes them off again. A matching attachment that enters a
 * free point's trigger is put in place, fastened with a joint and event handlers, and then told
 * through OnConnect. Using the attachment itself leads back to the point's DisconnectAttachment,
 * which undoes this. Both sides refer to each other while mounted, so each handles the end of the
 * other: a destroyed point takes its attachment with it, and a destroyed attachment frees its
 * point. A mount that comes from a save is fastened on the point's first frame.
 */
#include "weapons/firearms/attachment.h"

#include "core/hub/exist_in_detail_view.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/physics.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "machines/signals/activation_propagation.h"
#include "state/optout.h"

namespace game {
namespace {

constexpr float kCoolDown = 0.75f;  // seconds
/// Half a pixel, so that no gap shows.
constexpr float kOverlap = 1.f / 70;
constexpr float kIndicatorScale = 0.1f;

}  // namespace

ENUM(FirearmAttachmentType::AttachmentType, Scope, Barrel, Other);

// ---- The attachment. What it is mounted on is the point's to remember, so a copy made alone is loose.

COMPONENT(FirearmAttachmentBehaviour) {
  type.Authored(FIELDS(AttachmentType, AttachmentOffset, ConnectClip));
  type.Runtime(FIELDS(PhysicalBehaviour, FirearmBehaviour, AttachmentPoint, Connected));
  type.Receives<msg::Use>(&FirearmAttachmentBehaviour::Use);
}

void FirearmAttachmentBehaviour::OnCreate() {
  PhysicalBehaviour = object->GetComponent<game::PhysicalBehaviour>();
}

void FirearmAttachmentBehaviour::OnDestroy() {
  // Runs before the point lets go, while the gun is still known. After an ordinary disconnection
  // FirearmBehaviour is none, so OnDisconnect does not run a second time.
  if (FirearmBehaviour) OnDisconnect();
  if (AttachmentPoint) AttachmentPoint->DisconnectOnAttachmentDestroyed();
}

void FirearmAttachmentBehaviour::Use(const ActivationPropagation& signal) {
  const Ref<GameObject> gun = object->Root();
  // While mounted, the attachment is a child of the gun, so the root stands for the gun. A signal
  // that the gun sent or was the target of must not knock the attachment off.
  if (AttachmentPoint && signal.Sender != gun && signal.Target != gun)
    AttachmentPoint->DisconnectAttachment();
}

void FirearmAttachmentBehaviour::Connect() {
  // The exchange yields the old value, so a second call while mounted neither plays the clip nor
  // runs OnConnect again.
  if (std::exchange(Connected, true)) return;
  PhysicalBehaviour->PlayClipOnce(ConnectClip);
  OnConnect();
}

// ---- The point

COMPONENT(FirearmAttachmentPointBehaviour) {
  type.Authored(FIELDS(AttachmentType));
  type.Saved(FIELDS(FirearmAttachment));
  type.Receives<msg::OnTriggerEnter2D>(&FirearmAttachmentPointBehaviour::OnTriggerEnter2D);
  type.Receives<msg::OnBeforeSerialise>(&FirearmAttachmentPointBehaviour::OnBeforeSerialise);
}

void FirearmAttachmentPointBehaviour::OnFirstFrame() {
  // Must come before Fasten, which hides the indicator without checking that it exists.
  CreateDetailViewBlob();
  firearmBehaviour = object->Parent()->GetComponent<FirearmBehaviour>();
  if (!FirearmAttachment || joint) return;

  // A saved mount bypasses Connect, so it plays no clip, and it is not moved either. Fasten goes
  // first so that OnConnect finds the gun.
  Fasten();
  FirearmAttachment->Connected = true;
  FirearmAttachment->OnConnect();
}

void FirearmAttachmentPointBehaviour::CreateDetailViewBlob() {
  const Ref<GameObject> blob = CreateObject("attachment point indicator");
  blob->SetParent(object, Keep::LocalPose);
  blob->SetLayer(Layer::Outlines);
  blob->SetLocalScale({kIndicatorScale, kIndicatorScale});
  detailViewBlob = blob->AddComponent<SpriteRenderer>();
  detailViewBlob->sprite = Load<Sprite>("Sprites/Circle");
  detailViewBlob->color = {0, 1, 1, 1};
  blob->AddComponent<Optout>();
  blob->AddComponent<ExistInDetailView>();
}

void FirearmAttachmentPointBehaviour::OnDestroy() { Destroy(FirearmAttachment); }

void FirearmAttachmentPointBehaviour::OnTriggerEnter2D(Ref<Collider> other) {
  if (ignoreConnect || FirearmAttachment || !firearmBehaviour) return;
  const auto attachment = other->object->GetComponent<FirearmAttachmentBehaviour>();
  // One that is mounted on another point already is left there.
  if (!attachment || attachment->AttachmentType != AttachmentType || attachment->Connected) return;
  FirearmAttachment = attachment;
  ConnectAttachment();
}

void FirearmAttachmentPointBehaviour::ConnectAttachment() {
  GameObject& gun = *firearmBehaviour->object;
  GameObject& part = *FirearmAttachment->object;
  part.SetLocalScale(gun.LocalScale());
  part.SetRotation(gun.Rotation());
  // Put in place, since a joint that had to pull it there would jolt the gun.
  part.SetPosition(gun.TransformPoint(GetLocalJointAnchor()));
  Fasten();
  FirearmAttachment->Connect();
}

void FirearmAttachmentPointBehaviour::Fasten() {
  FirearmAttachmentBehaviour* attachment = FirearmAttachment.Get();
  attachment->FirearmBehaviour = firearmBehaviour;
  attachment->AttachmentPoint = this;

  joint = firearmBehaviour->object->AddComponent<HingeJoint>();
  joint->SetConnectedBody(attachment->object->GetComponent<Rigidbody>());
  joint->SetAnchor(GetLocalJointAnchor());
  joint->SetConnectedAnchor({});
  // Equal limits leave the hinge no play, which turns it into a rigid mount.
  joint->SetLimits({0, 0});
  joint->SetUseLimits(true);
  attachment->object->SetParent(firearmBehaviour->object);

  firearmBehaviour->OnFire.Add(attachment, &FirearmAttachmentBehaviour::OnFire);
  firearmBehaviour->BallisticsEmitter.BulletEntryEvent.Add(attachment, &FirearmAttachmentBehaviour::OnHit);
  detailViewBlob->enabled = false;
}

void FirearmAttachmentPointBehaviour::Unfasten() {
  Destroy(joint);
  if (firearmBehaviour) {
    firearmBehaviour->OnFire.Remove(FirearmAttachment);
    firearmBehaviour->BallisticsEmitter.BulletEntryEvent.Remove(FirearmAttachment);
  }
  // Cleared only now, because the handlers above are removed by this reference.
  FirearmAttachment = nullptr;
  if (detailViewBlob) detailViewBlob->enabled = true;
}

Vec2 FirearmAttachmentPointBehaviour::GetLocalJointAnchor() const {
  const float height = FirearmAttachment->object->GetComponent<SpriteRenderer>()->sprite->Size().y;
  // With no offset, a sprite 0.4 high has its middle at 0.2 - 1/70, about 0.186, above the point
  // in the point's own space.
  const Vec2 seat = FirearmAttachment->AttachmentOffset + kUp * (height / 2 - kOverlap);
  return firearmBehaviour->object->InverseTransformPoint(object->TransformPoint(seat));
}

void FirearmAttachmentPointBehaviour::DisconnectAttachment() {
  if (const Ref<FirearmAttachmentBehaviour> attachment = FirearmAttachment) {
    // Comes before the fields are cleared, because overrides reach the gun through
    // FirearmBehaviour.
    attachment->OnDisconnect();
    attachment->Connected = false;
    attachment->FirearmBehaviour = nullptr;
    attachment->AttachmentPoint = nullptr;
    attachment->object->SetParent(nullptr);
  }
  Unfasten();
  StartRoutine(ConnectDelay());
}

Routine FirearmAttachmentPointBehaviour::ConnectDelay() {
  ignoreConnect = true;
  co_await Seconds(kCoolDown);
  ignoreConnect = false;
}

void FirearmAttachmentPointBehaviour::DisconnectOnAttachmentDestroyed() {
  // There is no cool-down here, since nothing is left that could snap back.
  ignoreConnect = false;
  Unfasten();
}

void FirearmAttachmentPointBehaviour::OnBeforeSerialise() {
  if (!FirearmAttachment || !FirearmAttachment->Connected) return;
  // Only the parent changes. The joint stays, so the part is still held during the frame it spends
  // outside the gun's tree.
  FirearmAttachment->object->SetParent(nullptr);
  StartRoutine(TakeBackNextFrame());
}

Routine FirearmAttachmentPointBehaviour::TakeBackNextFrame() {
  co_await NextFrame();
  // It may have been dropped or destroyed during that frame, and then it must not be put back.
  if (FirearmAttachment) FirearmAttachment->object->SetParent(firearmBehaviour->object);
}

}  // namespace game
