/*
 * Dresses a car in one of several sprite sets and, separately, hangs its wheels on joints. The
 * paint part picks an index when created and puts that set on the renderers; SetSpritesToIndex can
 * be called again after chosenIndex has changed. The joint part does its work once, on creation.
 */
#include "machines/vehicles/car_paint.h"

#include "core/physical/physical_behaviour.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace game {

STRUCT(CarSprites) { type.Authored(FIELDS(Body, Background, Bonnet, Boot, FrontDoor, BackDoor)); }

COMPONENT(RandomCarTextureBehaviour) {
  type.Saved(FIELDS(chosenIndex));
  type.Authored(FIELDS(Body, Background, Bonnet, Boot, FrontDoor, BackDoor, Textures, OnAfterChange));
  type.Operations(METHODS(SetSpritesToIndex));
}

void RandomCarTextureBehaviour::OnCreate() {
  if (!enabled || Textures.empty()) return;
  chosenIndex = Random::RangeInt(0, static_cast<int>(Textures.size()));
  SetSpritesToIndex();
}

void RandomCarTextureBehaviour::SetSpritesToIndex() {
  if (Textures.empty()) return;
  const int count = static_cast<int>(Textures.size());
  // Must come before the wrapping below, which would turn -1 into the last set. With 5 sets, -1
  // picks at random, 5 gives 0 and -2 gives 4.
  if (chosenIndex == -1) chosenIndex = Random::RangeInt(0, count);
  if (chosenIndex >= count) chosenIndex = 0;
  if (chosenIndex < 0) chosenIndex = count - 1;
  const CarSprites& scheme = Textures[chosenIndex];
  const auto paint = [](const Ref<SpriteRenderer>& renderer, const Asset<Sprite>& sprite) {
    // A set may lack a sprite, and a car a part; that part then keeps the look it has.
    if (renderer && sprite) renderer->sprite = sprite;
  };
  paint(Body, scheme.Body);
  paint(Background, scheme.Background);
  paint(Bonnet, scheme.Bonnet);
  paint(Boot, scheme.Boot);
  paint(FrontDoor, scheme.FrontDoor);
  paint(BackDoor, scheme.BackDoor);
  // Before its first frame the body has no outline yet, and makes it from these sprites.
  if (started)
    if (const Ref<PhysicalBehaviour> body = object->GetComponent<PhysicalBehaviour>()) body->RefreshOutline();
  OnAfterChange();
}

COMPONENT(AutomaticWheelJointCreator) { type.Authored(FIELDS(Wheels, Frequency, Dampening)); }

void AutomaticWheelJointCreator::OnCreate() {
  for (const Ref<Rigidbody>& wheel : Wheels) {
    if (!wheel) continue;
    const Ref<WheelJoint> joint = object->AddComponent<WheelJoint>();
    joint->SetConnectedBody(wheel);
    // The anchor is the wheel's present place in the car's own axes and the other end is the
    // wheel's origin, so the wheel is held where it was put.
    joint->SetAnchor(object->InverseTransformPoint(wheel->object->Position()));
    joint->SetConnectedAnchor({0, 0});
    joint->SetFrequency(Frequency);
    joint->SetDampingRatio(Dampening);
    joint->SetUseMotor(true);
  }
}

}  // namespace game
