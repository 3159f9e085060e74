#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/physics/joint.h"
#include "interaction/connections/hover.h"

namespace engine {
class AudioClip;
}

namespace game {

class PhysicalBehaviour;

/// A connection that is a joint and a line. It sits on the joint's object and owns both.
///
/// A tool hands it a finished joint. Snapshots keep no joints, so a wire that has none on its first frame
/// builds one from its saved fields. A family of wires supplies `SetUpJoint` and `ShapeLine`; a kind of wire
/// overrides `Created`, `Tick` and `JointBroken`.
class WireBehaviour : public Hover {
 public:
  /// What earlier versions painted wires that had no texture.
  static constexpr Color LegacyColour{4 / 255.f, 5 / 255.f, 17 / 255.f};

  /// These two are there from the first frame on.
  Ref<LineRenderer> lineRenderer;
  Ref<AnchoredJoint> untypedJoint;
  Ref<PhysicalBehaviour> physicalBehaviour;
  /// None when the far end is a point of the world.
  Ref<PhysicalBehaviour> otherPhysicalBehaviour;

  Asset<Material> WireMaterial;
  /// Below "Materials/".
  std::string WireMaterialName;
  /// Also how near the pointer has to come.
  float WireWidth = 0;
  Color WireColor = colors::kWhite;

  bool usedToHaveConnectedBody = false;
  Vec2 currentAnchor;
  /// In the space of the far body. A point of the world is kept in that of this object's root, so that
  /// copies take it along.
  Vec2 currentConnectedAnchor;
  /// Before any burning.
  float currentBreakingForce = kInfinity;
  /// The joint's anchors when it was placed. Part of the saved form, but nothing reads them.
  Vec2 Joint_Anchor;
  Vec2 Joint_ConnectedAnchor;

  /// Overrides must call these.
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnDestroy() override;

  /// Breaks it in the next physics step.
  virtual void Slice();
  void OnJointBreak2D(Ref<Joint> joint);

  /// The square of the share of its break force that it carries.
  float GetNormalisedStress() const;
  void SetColor(Color color);
  /// Of the line only: `WireWidth` stays.
  void SetThickness(float width);

 protected:
  /// Calls `AdoptOrRebuild`, and sees to the settings that only this family's joint has.
  virtual void SetUpJoint() = 0;
  /// The number of the line's segments. Asked once, after `SetUpJoint`.
  virtual int GetVertexCount() const { return 1; }
  /// Places the line's positions, in every frame. By default they are spread evenly between the anchors.
  virtual void ShapeLine(std::span<Vec2> vertices);

  /// Once, when the joint and the line exist.
  virtual void Created() {}
  /// In every physics step.
  virtual void Tick() {}
  /// Before it removes itself.
  virtual void JointBroken() {}

  /// Records the joint that a tool has left in `joint`, or else builds it anew and answers true.
  template <class JointType>
  bool AdoptOrRebuild(Ref<JointType>& joint) {
    const bool rebuilt = !joint;
    if (rebuilt) joint = object->AddComponent<JointType>();
    untypedJoint = joint;
    rebuilt ? RestoreJoint() : RecordJoint();
    return rebuilt;
  }

  /// From now on its break force falls as either body chars.
  void WeakenByBurning() { breakForceBuffer = currentBreakingForce; }
  void WhitenLegacyColour();
  /// Plays one of the clips on its own body, at a random volume.
  void PlayBreakSound(std::span<const Asset<AudioClip>> clips) const;
  void PlayBreakSound(std::string_view folder) const;
  /// Call in every step: now and then it plays one of the clips, if it carries more than that share of its
  /// break force. Answers whether it did.
  bool Creak(std::span<const Asset<AudioClip>> clips, float leastLoad) const;

 private:
  Bounds GetVisualBounds() const override;
  bool IsMouseInsideCollider() const override;
  void OnMouseOverlapEvent(bool overlap) override;

  void RecordJoint();
  void RecordConnectedAnchor();
  void RestoreJoint();
  void Initialise();
  void CreateLine();
  void ShowStress();
  template <class Message>
  void TellBodies();

  Ref<GameObject> lineChild;
  /// What burning takes its share from. None for a wire that fire does not harm.
  std::optional<float> breakForceBuffer;
};

}  // namespace game
