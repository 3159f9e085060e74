// An object keeps both its local and its world pose, and brings whichever is out of date up to date
// when it is read. The local pose is the true one, except after the simulation has written the other.

#include "engine/reflect/type.h"
#include "engine/scene/game_object.h"

namespace engine {

void GameObject::UpdateWorld() const {
  const WorldPose above = parent ? parent->World() : WorldPose{};
  const float handedness = Sign(above.scale.x * above.scale.y);
  const Vec2 turn = local.rotation == 0 ? kRight : FromAngle(local.rotation);

  world.rotation = above.rotation + handedness * local.rotation;
  world.right = above.right * turn.x + Perpendicular(above.right) * (handedness * turn.y);
  world.scale = above.scale * local.scale;
  if (simulated)
    world.matrix = {world.right * world.scale.x, Perpendicular(world.right) * world.scale.y,
                    above.matrix.Point(local.position)};
  else
    world.matrix =
        above.matrix * Affine{turn * local.scale.x, Perpendicular(turn) * local.scale.y, local.position};
  ++world.version;
  worldStale = Stale::No;
}

void GameObject::UpdateLocal() const {
  local.position = parent ? parent->InverseTransformPoint(world.matrix.origin) : world.matrix.origin;
  local.rotation = parent ? (world.rotation - parent->Rotation()) * parent->Handedness() : world.rotation;
  localStale = false;
}

/// Comes before any change to the local pose: the bodies below must learn where they are relative
/// to this object while it is still in its old place.
void GameObject::BeginMove() {
  if (worldStale == Stale::Moved) return;
  Local();
  for (GameObject* child : children) child->BeginMove();
  worldStale = Stale::Moved;
  Notify(callback::kMoved, &Component::OnMoved, "OnMoved");
}

void GameObject::CarryChildren() {
  for (GameObject* child : children) {
    if (child->simulated) {
      child->World();
      child->localStale = true;
    } else if (child->worldStale != Stale::Carried) {
      // One that was moved and not read since is brought up to date while this object is still in its old
      // place, like a simulated one: it is then carried, and the next moves of this object stop at it
      // instead of walking all below it again until something reads it.
      child->World();
      child->CarryChildren();
      child->worldStale = Stale::Carried;
    }
  }
}

void GameObject::SetSimulated(bool on) {
  if (simulated == on) return;
  BeginMove();
  simulated = on;
}

void GameObject::SetSimulatedPose(Vec2 position, float degrees, Vec2 right) {
  const Vec2 scale = World().scale;
  CarryChildren();
  world.matrix = {right * scale.x, Perpendicular(right) * scale.y, position};
  world.right = right;
  world.rotation = degrees;
  ++world.version;
  localStale = true;
}

void GameObject::SetPosition(Vec2 position) {
  SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void GameObject::SetRotation(float degrees) {
  SetLocalRotation(parent ? (degrees - parent->Rotation()) * parent->Handedness() : degrees);
}

void GameObject::SetLocalPosition(Vec2 position) {
  if (!IsFinite(position) || position == Local().position) return;
  BeginMove();
  local.position = position;
}

void GameObject::SetLocalRotation(float degrees) {
  if (!std::isfinite(degrees) || degrees == Local().rotation) return;
  BeginMove();
  local.rotation = degrees;
}

void GameObject::SetLocalScale(Vec2 scale) {
  if (!IsFinite(scale) || scale == local.scale) return;
  BeginMove();
  local.scale = scale;
}

}  // namespace engine
