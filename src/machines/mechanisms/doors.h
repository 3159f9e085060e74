#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class Collider;
class HingeJoint;
class Sprite;
}  // namespace engine

namespace game {

class ActivationPropagation;
class PhysicalBehaviour;

/// A vehicle's door on a hinge: open at 0 degrees while activated, swung shut at 90 otherwise, on the side
/// that its vehicle faces.
class TruckDoorBehaviour : public Component {
 public:
  /// Degrees per second for each degree still to go.
  static constexpr float kSwingRate = 3;
  static constexpr float kClosedAngle = 90;

  bool Activated = false;

  void OnCreate() override;
  void OnPhysicsStep() override;
  void Use(const ActivationPropagation&) { Activated = !Activated; }

  /// Only the side of its root counts, not how far it was stretched.
  float TargetAngle() const;

 private:
  Ref<HingeJoint> joint;
};

/// The look of one door: shut, and open.
struct DoorSprites {
  Asset<Sprite> Main;
  Asset<Sprite> Opened;
};

/// A door that opens and shuts by swapping colliders, in one of several skins.
class DoorBehaviour : public Component {
 public:
  Ref<engine::Collider> mainCollider;
  Ref<engine::Collider> doorOpenedCollider;
  Ref<engine::Collider> doorOpenedCollider2;
  /// Shows the open door.
  Ref<GameObject> door;
  std::vector<DoorSprites> Sprites;
  /// -1 until a skin is chosen.
  int chosenIndex = -1;
  /// Raised when a signal swings it open or shut: for the latch and the hinges to be heard.
  Event<> OnOpen;
  Event<> OnShut;

  void OnCreate() override;
  void OnFirstFrame() override;
  void Use(const ActivationPropagation& signal);

  /// Wraps `chosenIndex` round the skins, picking one at random if none was chosen yet, and shows it.
  void SetSpritesToIndex();
  void NextSkin();
  void PreviousSkin();
  bool IsOpen() const { return isOpen; }

 private:
  void ShowOpen();

  Ref<game::PhysicalBehaviour> physicalBehaviour;
  bool isOpen = false;
  bool started = false;
};

}  // namespace game
