#pragma once

#include <memory>

#include "engine/physics/collision.h"
#include "engine/physics/physics_material.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace solver {
class Body;
}

enum class BodyType { Dynamic, Kinematic, Static };
/// A force acts throughout the next step; an impulse changes the velocity at once.
enum class ForceMode { Force, Impulse };

/// Hands its object to the simulation, with the colliders on and below it as its shape.
/// Disabling it takes it out of the world along with its colliders and joints.
///
/// Vectors are in world space and angles in degrees, anticlockwise. Values that are not finite are ignored.
class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  BodyType Type() const { return type; }
  void SetType(BodyType newType);
  bool IsDynamic() const { return type == BodyType::Dynamic; }

  // Mass. It is always set directly; the solid colliders only decide how it is spread.

  float Mass() const { return mass; }
  void SetMass(float newMass);
  /// About the centre of mass.
  float Inertia() const;
  /// From the body's origin along its own axes, unscaled. Once set, it no longer follows the colliders.
  Vec2 CentreOfMass() const;
  void SetCentreOfMass(Vec2 centre);
  Vec2 WorldCentreOfMass() const { return WorldPoint(CentreOfMass()); }

  // Pose as of the last step. During a frame the object's own pose trails it, to look smooth.

  Vec2 Position() const;
  float Rotation() const;
  /// These put it there at once, as moving its object does.
  void SetPosition(Vec2 position);
  void SetRotation(float degrees);
  /// These take it there during the next step, pushing what is in the way. Its velocity is kept. Putting it
  /// somewhere before then cancels the move.
  void MovePosition(Vec2 position);
  void MoveRotation(float degrees);
  /// Between the world and the body's own axes, without scale.
  Vec2 WorldPoint(Vec2 localPoint) const;
  Vec2 WorldVector(Vec2 localVector) const;
  Vec2 LocalPoint(Vec2 worldPoint) const;

  // Motion

  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  /// Degrees per second.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  Vec2 VelocityAt(Vec2 worldPoint) const;

  /// Only dynamic bodies answer forces.
  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
  void AddForceAt(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
  /// Along the body's own axes, which are turned but not mirrored.
  void AddRelativeForce(Vec2 force, ForceMode mode = ForceMode::Force) { AddForce(WorldVector(force), mode); }
  void AddTorque(float torque, ForceMode mode = ForceMode::Force);
  void AddImpulse(Vec2 impulse) { AddForce(impulse, ForceMode::Impulse); }
  void AddImpulseAt(Vec2 impulse, Vec2 worldPoint) { AddForceAt(impulse, worldPoint, ForceMode::Impulse); }
  /// What has been added since the last step.
  Vec2 PendingForce() const;
  float PendingTorque() const;

  float GravityScale() const { return gravityScale; }
  void SetGravityScale(float scale);
  /// Each step divides the velocity by 1 + drag * step length.
  float Drag() const { return drag; }
  void SetDrag(float newDrag);
  float AngularDrag() const { return angularDrag; }
  void SetAngularDrag(float newDrag);

  bool FreezeX() const { return freezeX; }
  void SetFreezeX(bool on);
  bool FreezeY() const { return freezeY; }
  void SetFreezeY(bool on);
  bool FreezeRotation() const { return freezeRotation; }
  void SetFreezeRotation(bool on);

  /// No body passes through static ones. A continuous one is also stopped at the surface of whatever it
  /// would strike, moving bodies included, however fast it goes.
  bool Continuous() const { return continuous; }
  void SetContinuous(bool on) { continuous = on; }
  /// Whether its object is shown between the last two steps.
  bool Interpolated() const { return interpolated; }
  void SetInterpolated(bool on) { interpolated = on; }

  bool CanSleep() const { return canSleep; }
  void SetCanSleep(bool on);
  /// A settling body, such as a limb of the dead, also falls asleep while it only trembles: heaped on one
  /// another and held by joints, such bodies never grow as still as sleep otherwise asks. It sleeps along
  /// with all that touches it and all jointed to it, once none of them has moved faster than five times a
  /// sleeping body's speed for half a second, none is kinematic, and no motor or pulling joint among them
  /// drives.
  bool Settles() const { return settles; }
  void SetSettles(bool on);
  bool IsAwake() const;
  void WakeUp();
  void Sleep();

  // Shape

  /// For those of its colliders that have none of their own.
  const Asset<PhysicsMaterial>& Material() const { return material; }
  void SetMaterial(const Asset<PhysicsMaterial>& newMaterial);
  /// The enabled colliders that move with it, triggers included.
  Found<Collider> AttachedColliders() const;
  /// Where its colliders touched others in the last step.
  ContactList Contacts() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnMoved() override;

 private:
  friend solver::Body;

  /// With every pending move and change of shape applied.
  solver::Body& Synced() const;

  std::unique_ptr<solver::Body> body;
  // The motion of the centre of mass as the solver last left it, in radians per second. A frame reads it many
  // times, so it is kept beside the fields those reads take anyway rather than only in the solver's body.
  Vec2 velocity;
  float radiansPerSecond = 0;
  BodyType type = BodyType::Dynamic;
  float mass = 1;
  float gravityScale = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool freezeX = false;
  bool freezeY = false;
  bool freezeRotation = false;
  bool continuous = false;
  bool interpolated = true;
  bool canSleep = true;
  bool settles = false;
  Asset<PhysicsMaterial> material;
};

}  // namespace engine
