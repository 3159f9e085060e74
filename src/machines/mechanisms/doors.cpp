#include "machines/mechanisms/doors.h"

#include <cmath>

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "interaction/context_menu/context_menu_options.h"

namespace game {

COMPONENT(TruckDoorBehaviour) {
  type.Saved(FIELDS(Activated));
  type.Receives<msg::Use>(&TruckDoorBehaviour::Use);
}

void TruckDoorBehaviour::OnCreate() { joint = object->GetComponent<HingeJoint>(); }

// Scaled by the root's x scale itself, a stretched truck's door would aim past its stop.
float TruckDoorBehaviour::TargetAngle() const {
  if (Activated) return 0;
  return std::signbit(object->Root()->LocalScale().x) ? -kClosedAngle : kClosedAngle;
}

void TruckDoorBehaviour::OnPhysicsStep() {
  if (!joint) return;
  joint->SetMotorSpeed(DeltaAngle(joint->JointAngle(), TargetAngle()) * kSwingRate);
}

// ---- Door

STRUCT(DoorSprites) { type.Authored(FIELDS(Main, Opened)); }

COMPONENT(DoorBehaviour) {
  type.Saved(FIELDS(chosenIndex));
  type.Authored(FIELDS(mainCollider, doorOpenedCollider, doorOpenedCollider2, door, Sprites, OnOpen, OnShut));
  type.Operations(METHODS(SetSpritesToIndex, NextSkin, PreviousSkin));
  type.Runtime(GETTERS(IsOpen));
  type.Receives<msg::Use>(&DoorBehaviour::Use);
}

void DoorBehaviour::OnCreate() {
  physicalBehaviour = object->GetComponent<PhysicalBehaviour>();
  if (!Sprites.empty()) {
    chosenIndex = Random::RangeInt(0, static_cast<int>(Sprites.size()));
    SetSpritesToIndex();
  }
  ShowOpen();
}

// Again, so that a skin restored by a paste or a load wins over the one drawn on creation.
void DoorBehaviour::OnFirstFrame() {
  started = true;
  SetSpritesToIndex();
  AddContextMenuButton(this,
                       {"nextSkin", "Next texture", "Switches to the next texture", [this] { NextSkin(); }})
      .LabelWhenMultipleAreSelected = "Next texture";
  AddContextMenuButton(this, {"previousSkin", "Previous texture", "Switches to the previous texture",
                              [this] { PreviousSkin(); }})
      .LabelWhenMultipleAreSelected = "Previous texture";
}

void DoorBehaviour::Use(const ActivationPropagation&) {
  isOpen = !isOpen;
  ShowOpen();
  isOpen ? OnOpen() : OnShut();
}

void DoorBehaviour::ShowOpen() {
  if (door) door->SetActive(isOpen);
  if (mainCollider) mainCollider->enabled = !isOpen;
  if (doorOpenedCollider) doorOpenedCollider->enabled = isOpen;
  if (doorOpenedCollider2) doorOpenedCollider2->enabled = isOpen;
}

// Stepping back from the first skin must reach the last, not a random one: only a door that never had a
// skin draws one.
void DoorBehaviour::NextSkin() {
  if (Sprites.empty()) return;
  ++chosenIndex;
  SetSpritesToIndex();
}

void DoorBehaviour::PreviousSkin() {
  if (Sprites.empty()) return;
  chosenIndex = chosenIndex <= 0 ? static_cast<int>(Sprites.size()) - 1 : chosenIndex - 1;
  SetSpritesToIndex();
}

void DoorBehaviour::SetSpritesToIndex() {
  const int count = static_cast<int>(Sprites.size());
  if (count == 0) return;
  if (chosenIndex == -1) chosenIndex = Random::RangeInt(0, count);
  if (chosenIndex >= count) chosenIndex = 0;
  if (chosenIndex < 0) chosenIndex = count - 1;
  const DoorSprites& skin = Sprites[chosenIndex];
  if (const Ref<SpriteRenderer> shut = object->GetComponent<SpriteRenderer>()) shut->sprite = skin.Main;
  if (door)
    if (const Ref<SpriteRenderer> open = door->GetComponent<SpriteRenderer>()) open->sprite = skin.Opened;
  // The body has no outline to refresh until its first frame, which comes after this door's creation.
  if (physicalBehaviour && started) physicalBehaviour->RefreshOutline();
}

}  // namespace game
