#pragma once

#include "weapons/firearms/firearm.h"

namespace engine {
class HingeJoint;
class SpriteRenderer;
}  // namespace engine

namespace game {

class FirearmAttachmentPointBehaviour;

struct FirearmAttachmentType {
  enum class AttachmentType { Scope, Barrel, Other };
};

/// An item that snaps onto a gun's point of its type, and drops off when it is used itself.
class FirearmAttachmentBehaviour : public Component {
 public:
  FirearmAttachmentType::AttachmentType AttachmentType = FirearmAttachmentType::AttachmentType::Scope;
  /// Its middle sits half its height above the point, moved by this.
  Vec2 AttachmentOffset;
  Asset<AudioClip> ConnectClip;

  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  /// Both are none while it is loose.
  Ref<game::FirearmBehaviour> FirearmBehaviour;
  Ref<FirearmAttachmentPointBehaviour> AttachmentPoint;
  bool Connected = false;

  void OnCreate() override;
  void OnDestroy() override;

  virtual void Use(const ActivationPropagation& signal);
  void Connect();

  // These are called only while it has a gun.
  virtual void OnFire() {}
  virtual void OnHit(const BallisticsEmitter::CallbackParams& /*hit*/) {}
  virtual void OnConnect() {}
  virtual void OnDisconnect() {}
};

/// A place for one attachment, on a child of a firearm. It needs a trigger collider.
class FirearmAttachmentPointBehaviour final : public Component {
 public:
  FirearmAttachmentType::AttachmentType AttachmentType = FirearmAttachmentType::AttachmentType::Scope;
  Ref<FirearmAttachmentBehaviour> FirearmAttachment;

  void OnFirstFrame() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(Ref<Collider> other);
  /// Lets the attachment be captured as an item of its own.
  void OnBeforeSerialise();

  /// Takes nothing for a moment afterwards, or it would snap straight back.
  void DisconnectAttachment();
  void DisconnectOnAttachmentDestroyed();

 private:
  void CreateDetailViewBlob();
  void ConnectAttachment();
  void Fasten();
  void Unfasten();
  Vec2 GetLocalJointAnchor() const;
  Routine ConnectDelay();
  Routine TakeBackNextFrame();

  Ref<FirearmBehaviour> firearmBehaviour;
  Ref<HingeJoint> joint;
  Ref<SpriteRenderer> detailViewBlob;
  bool ignoreConnect = false;
};

}  // namespace game
