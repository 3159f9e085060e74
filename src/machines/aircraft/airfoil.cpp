/*
 * Applies lift and drag to a wing panel at each physics step, by the multipliers of its current
 * shape. Only the shape's name is saved, so the first frame looks the shape up again before it
 * fills the context menu. Choosing a shape there goes through the same setter, which also updates
 * the sprite and the outline.
 */
#include "machines/aircraft/airfoil.h"

#include <cmath>

#include "core/physical/physical_behaviour.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "interaction/context_menu/context_menu_options.h"

namespace game {

STRUCT(AirfoilBehaviour::WingType) {
  type.Authored(FIELDS(Name, Sprite, Lifts, LiftMultiplier, DragMultiplier));
}

COMPONENT(AirfoilBehaviour) {
  type.Saved(FIELDS(CurrentWingTypeName));
  type.Authored(FIELDS(SpriteRenderer, WingTypes, PhysicalBehaviour));
  type.Runtime(FIELDS(CurrentWingType));
}

void AirfoilBehaviour::OnCreate() {
  // Must come before the first frame, which looks up the shape by this name.
  if (CurrentWingTypeName.empty() && !WingTypes.empty()) CurrentWingTypeName = WingTypes.front().Name;
}

AirfoilBehaviour::WingType AirfoilBehaviour::GetWingType(std::string_view name) const {
  for (const WingType& type : WingTypes)
    if (type.Name == name) return type;
  return {};
}

void AirfoilBehaviour::SetWingType(const WingType& type) {
  if (!type.Sprite) return;
  CurrentWingType = type;
  CurrentWingTypeName = type.Name;
  if (SpriteRenderer) SpriteRenderer->sprite = type.Sprite;
  if (PhysicalBehaviour) PhysicalBehaviour->RefreshOutline();
}

void AirfoilBehaviour::OnFirstFrame() {
  // A name that matches no type yields one without a sprite, which the setter ignores. The current
  // type then keeps its zero multipliers, and the panel makes no force until a shape is picked.
  SetWingType(GetWingType(CurrentWingTypeName));
  for (const auto& wing : WingTypes) {
    // Copied for the callbacks, which run long after the loop and look the type up afresh.
    const std::string name = wing.Name;
    AddContextMenuButton(
        this, {[this, name] { return CurrentWingType.Name != name; }, "setWingTo" + name,
               "Convert to " + name, "Convert to " + name, [this, name] { SetWingType(GetWingType(name)); }});
  }
}

float AirfoilBehaviour::EffectiveVelocity() const {
  if (!PhysicalBehaviour) return 0;
  const Vec2 velocity = PhysicalBehaviour->rigidbody->Velocity();
  const Vec2 up = object->Up();
  // Drops the part of the velocity along the normal. For a level panel at (3, 4) with an x scale
  // of 2 this is 3 times 2, or 6.
  return Length(velocity - up * Dot(velocity, up)) * std::abs(object->LocalScale().x);
}

float AirfoilBehaviour::Lift() const { return CurrentWingType.LiftMultiplier * EffectiveVelocity(); }

float AirfoilBehaviour::Drag() const {
  if (!PhysicalBehaviour) return 1;
  const Vec2 velocity = PhysicalBehaviour->rigidbody->Velocity();
  const Vec2 direction = velocity == Vec2{} ? Vec2{1, 0} : Normalised(velocity);
  // Runs from 1 for motion along the panel to 1 plus the multiplier for motion straight across it.
  return CurrentWingType.DragMultiplier * (1 - std::abs(Dot(direction, object->Right()))) + 1;
}

void AirfoilBehaviour::OnPhysicsStep() {
  if (!PhysicalBehaviour) return;
  Rigidbody& body = *PhysicalBehaviour->rigidbody;
  const Vec2 velocity = body.Velocity();
  const float speed = Length(velocity);
  const Vec2 direction = speed == 0 ? Vec2{1, 0} : velocity / speed;
  const Vec2 up = object->Up();
  const Vec2 scale = object->LocalScale();
  const float area = scale.x * scale.y;
  // Speed times the dot product is the velocity along the panel. A level one at (10, 0), with an
  // area of 2 and a multiplier of 0.5, gets 10 upwards; flying backwards, or mirrored on one axis,
  // it gets 10 downwards.
  if (CurrentWingType.Lifts)
    body.AddForce(up * speed * area * Dot(direction, object->Right()) * CurrentWingType.LiftMultiplier);
  // Opposes the motion along the normal: falling at 4 with an area of 1 and a multiplier of 0.5
  // gives 2 upwards. The area is taken without its sign, or a mirrored panel would be pushed the
  // way it already moves.
  body.AddForce(up * speed * std::abs(area) * CurrentWingType.DragMultiplier * -Dot(up, direction));
}

}  // namespace game
