#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioSource;
class FixedJoint;
class Joint;
class Sprite;
struct Collision;
}  // namespace engine

namespace game {

class ActivationPropagation;
class DamagableMachineryBehaviour;
class PhysicalBehaviour;
class TextMeshLocalizedUI;
class WireBehaviour;

/// The quadcopter that the player flies. Switched on, it holds its height and levels itself; under control
/// it climbs, sinks and strafes, tilting into its travel, grabs what lies beneath it, uses what it carries,
/// and wounds whatever reaches its rotors. Its health is that of its machine damage.
///
/// Every push is a force along its own up or right axis, times the square of its scale.
class Drone : public Component {
 public:
  // Flight, in world units and seconds.
  static constexpr float vertHoverSpeed = 10;   // upward push while it sinks
  static constexpr float horizHoverSpeed = 3;   // braking push while it drifts
  static constexpr float rotationSpeed = 4;     // share of the tilt closed per second
  static constexpr float vertThreshold = 0.2f;  // sinking speed that calls for the hover push
  static constexpr float horizThreshold = 0.05f;
  static constexpr float moveSideRotation = 30;  // degrees of tilt while strafing
  static constexpr float upMoveSpeed = 6.5f;
  static constexpr float sideMoveSpeed = 4.5f;
  static constexpr float downMoveSpeed = 4.5f;
  /// Turns per second of the rotor sprites at intensity 1.
  static constexpr float propellerRotationSpeed = 30;
  /// Mean impulse, over the square of the scale, from which an impact harms it, and the health it costs
  /// per unit of impulse.
  static constexpr float collisionDamageImpulseThreshold = 1.5f;
  static constexpr float collisionDamageMultiplier = 0.75f;
  static constexpr float interfenceTime = 2;  // seconds

  /// The rotor zone: a box of this size about `DeathLocalStartPos` in the drone's frame, turned with it.
  Vec2 DeathSize{1, 0.1f};
  Vec2 DeathDirection{1, 0};
  Vec2 DeathLocalStartPos;
  /// What the rotor zone hurts.
  LayerMask Mask = Layer::Objects;
  /// What it can grab, as bits. Set on the first frame.
  int layerMask = 0;
  /// About the point (0, -0.075) below its centre, in world units at scale 1.
  float attachRadius = 0.075f;
  Ref<PhysicalBehaviour> phys;
  /// Spun by the rotors' intensity; each is squeezed across as its blades turn edge-on.
  std::vector<Ref<GameObject>> propellers;
  Ref<AudioSource> audioSource;
  Ref<DamagableMachineryBehaviour> machinery;
  bool activated = false;
  bool attached = false;
  bool controlling = false;
  /// Nothing reads it: its health is its machinery's.
  float health = 1;
  float targetAngle = 0;      // degrees
  float propellerFactor = 0;  // 0 still, about 1 hovering
  bool interfered = false;
  float interferenceTimer = 0;  // seconds left
  std::vector<Ref<FixedJoint>> joints;
  std::vector<Ref<PhysicalBehaviour>> attachedObjects;
  std::vector<Ref<WireBehaviour>> wires;
  /// The on-screen buttons, held or not.
  bool moveLeft = false;
  bool moveRight = false;
  bool moveUp = false;
  bool moveDown = false;
  /// The on-screen controls while they are shown: the four-button panel and the grab button.
  Ref<GameObject> joystick;
  Ref<GameObject> attachButton;
  Asset<Sprite> attachSprite;
  Asset<Sprite> dropSprite;
  /// The grab button's label.
  Ref<TextMeshLocalizedUI> localizedString;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnFrame() override;

  void Use(const ActivationPropagation& signal);
  /// Hard knocks harm it.
  void OnCollisionEnter2D(const Collision& collision);
  /// A grabbed body torn off is let go.
  void OnJointBreak2D(Ref<Joint> joint);
  /// From the on-screen controls, which end it when the selection changes.
  void Control(bool on);
  bool canControl() const { return controlling && !interfered; }
  /// Whether the camera follows every selected object, and at least one.
  bool isFollowingObject() const;
  /// Scrambles its control for a while: it sinks and answers no input.
  void Interfere();

  void AddWire(Ref<WireBehaviour> wire);
  /// Grabs, with fixed joints, the bodies within reach beneath it.
  void Attach();
  /// Lets go of every grabbed body and wire in the next physics step.
  void Drop();
  /// Forgets the grabbed bodies and wires that are gone.
  void RemoveNulls();
  /// Wounds what is in the rotor zone.
  void Kill();
  /// The four-button panel and the grab button, unless they are showing.
  void ShowController();

 private:
  struct Input {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
  };

  void MeasureScale();
  Input ReadInput() const;
  /// Gives the rotor intensity to aim for.
  float Fly(float step);
  void Push(Vec2 localAxis, float force);
  void SpinPropellers(float target, float step);
  void LoopSound();
  void ToggleAttachment();
  void ShowAttachment();
  void ActivateCarried();
  void ActivateCarriedContinuously();
  void OnWireCreated(Ref<WireBehaviour> wire);
  void FollowSelection();
  void AddContextMenuButtons();
  bool Grabbed(const PhysicalBehaviour& body) const;

  float scaleFactor = 1;
  float scaleFactorSqr = 1;
  float propellerTurn = 0;  // degrees
  std::vector<Vec2> propellerScales;
};

}  // namespace game
