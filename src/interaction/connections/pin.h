#pragma once

#include <string>

#include "interaction/connections/hover.h"

namespace engine {
class HingeJoint;
class Joint;
}  // namespace engine

namespace game {

class ParentConstraint;
class PhysicalBehaviour;

/// Hinges its body to another, or to the world. It builds its joint and its sprite on its first frame.
class PinBehaviour final : public Hover {
 public:
  /// The break force in a body of mass 5; it grows with the mass of its own body alone.
  float BreakingThreshold = kInfinity;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  /// None pins it to the world.
  Ref<game::PhysicalBehaviour> Other;
  Vec2 LocalAnchor;
  bool UsedToHaveConnectedBody = false;
  std::string PinSpritePath = "Sprites/Pin";

  Ref<HingeJoint> Joint;
  /// A root object, so that the body's scale does not stretch it.
  Ref<GameObject> SpriteChild;
  Ref<engine::SpriteRenderer> SpriteRenderer;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnDestroy() override;

  /// Whether there is a second body, in spite of the name.
  bool AttachedToWall() const;
  /// Breaks it in the next physics step.
  void Slice();
  void OnJointBreak2D(Ref<engine::Joint> joint);

 private:
  Bounds GetVisualBounds() const override;
  bool IsMouseInsideCollider() const override;
  void OnMouseOverlapEvent(bool overlap) override;

  void CreateJoint();
  void CreateSprite();
  void SyncChildPos();

  Ref<ParentConstraint> parentConstraint;
  /// Before any burning.
  float initialBreakForce = kInfinity;
};

}  // namespace game
