#pragma once

#include <array>
#include <optional>

#include "engine/physics/rigidbody.h"

class b2Joint;

namespace engine {
namespace solver {
class Body;
class Joints;
struct JointSite;
}  // namespace solver

/// In content: `[min, max]`. The two may be in either order.
struct JointLimits {
  float min = 0;
  float max = 0;

  bool operator==(const JointLimits&) const = default;
};

enum class LimitState { Free, AtLower, AtUpper, Locked };

/// Ties the body on its object (the owner) to another body or to the world. Angles, translations and
/// speeds are those of the connected body relative to the owner, in degrees and world units.
///
/// Members can be set in any order and at any time; values that are not numbers are ignored.
/// Whatever is automatic is measured once: on creation for a joint that comes with its connected body,
/// else when first needed, and anew after a change of the connected body or of an anchor. Setting such a
/// value turns its automatic switch off, and turning the switch back on keeps the value.
class Joint : public Component {
 public:
  /// Tested after each step. Infinity never breaks; zero or less always does, even without a load.
  float breakForce = kInfinity;
  float breakTorque = kInfinity;

  Ref<Rigidbody> AttachedBody() const;
  /// None means the world. The joint does nothing once that body is destroyed, or if it is the owner.
  Ref<Rigidbody> ConnectedBody() const { return connectedBody; }
  void SetConnectedBody(Ref<Rigidbody> body);
  /// Whether the two bodies still collide with each other.
  bool CollideConnected() const { return collideConnected; }
  void SetCollideConnected(bool on);

  /// What it did to the connected body in the last step; the owner felt the opposite.
  Vec2 ReactionForce() const;
  float ReactionTorque() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// A setting that the joint can work out for itself.
  template <class T>
  struct Measured {
    T value{};
    bool automatic = false;
    bool known = false;

    bool IsDue() const { return automatic && !known; }
    void Take(T measured) { *this = {measured, automatic, true}; }
    void Set(T given) { *this = {given, false, true}; }
    void Forget() { known = known && !automatic; }
  };

  virtual b2Joint* Build(const solver::JointSite& site) = 0;
  /// Hands the settings that need no rebuilding to the solver's joint, which exists.
  virtual void Tune() = 0;
  /// Takes the automatic values that are due.
  virtual void Measure() const {}
  virtual void ForgetMeasures() {}

  /// Drops the solver's joint; a new one is built when needed.
  void Unbuild();
  void Retune();
  /// The solver's joint, built now if need be. Null while the joint does nothing.
  b2Joint* Built() const;
  /// The same, with the motions that its bodies keep back handed to it: for reading its speed.
  b2Joint* BuiltInMotion() const;
  void MeasureIfPlaced() const;
  /// The connected body's rotation less the owner's, as it was when they were joined.
  float RestAngle() const;

  template <class T>
  void SetAndRetune(T& setting, T value) {
    // A value unequal to itself holds a NaN, as a number or within the limits, and is refused.
    if (setting == value || value != value) return;  // NOLINT(misc-redundant-expression)
    setting = value;
    Retune();
  }
  template <class T>
  void SetAutomatic(Measured<T>& setting, bool on) {
    if (!on) MeasureIfPlaced();
    setting.automatic = on;
    if (setting.IsDue()) Unbuild();
  }

  /// Wakes both bodies, as Box2D does at a change of a motor, but through the bodies kept beside `solved`.
  void WakeBodies() const;

  b2Joint* solved = nullptr;
  /// Its bodies A and B, found once as it is built, so that a crowd's muscles need none of Box2D's bodies to
  /// read a hinge's angle or to wake them. Null for the ground.
  std::array<solver::Body*, 2> solvedBodies{};

 private:
  friend solver::Body;
  friend solver::Joints;
  friend solver::JointSite;

  struct Rest {
    float angle;
    Vec2 handedness;  // of the owner and the connected body
  };

  void TryBuild();

  uint32_t listIndex = 0;
  bool awaitsBuild = false;
  bool gapWatched = false;
  bool farAnchorWarned = false;
  /// How far the solver holds body B from the joint's own anchor, in B's frame (`JointSite::CreateWeld`).
  Vec2 solvedLever;
  bool collideConnected = false;
  Ref<Rigidbody> connectedBody;
  mutable std::optional<Rest> rest;
};

/// A joint between a point on each side. Anchors are mirrored and stretched with their objects;
/// limits, motor speeds and axes are not.
class AnchoredJoint : public Joint {
 public:
  /// In the space of the joint's object.
  Vec2 Anchor() const { return anchor; }
  void SetAnchor(Vec2 point);
  /// In the space of the connected body's object, or in the world without one.
  Vec2 ConnectedAnchor() const;
  void SetConnectedAnchor(Vec2 point);
  /// Puts the connected anchor where the anchor is. On at first, except for distance and spring joints.
  bool AutoConnectedAnchor() const { return connectedAnchor.automatic; }
  void SetAutoConnectedAnchor(bool on) { SetAutomatic(connectedAnchor, on); }

  Vec2 WorldAnchor() const { return object->TransformPoint(anchor); }
  Vec2 WorldConnectedAnchor() const;

 protected:
  explicit AnchoredJoint(bool autoConnectedAnchor = true) : connectedAnchor{{}, autoConnectedAnchor} {}

  void Measure() const override;
  void ForgetMeasures() override;
  Vec2 Span() const { return WorldConnectedAnchor() - WorldAnchor(); }

 private:
  Vec2 anchor;
  mutable Measured<Vec2> connectedAnchor;
};

/// Lets the bodies turn about one point.
class HingeJoint final : public AnchoredJoint {
 public:
  /// How far the connected body has turned against the owner since they were joined. Not wrapped.
  float JointAngle() const;
  /// Degrees per second.
  float JointSpeed() const;
  /// The difference of their rotations at which the joint angle is 0.
  float ReferenceAngle() const { return RestAngle(); }

  bool UseMotor() const { return useMotor; }
  void SetUseMotor(bool on) { SetAndRetune(useMotor, on); }
  /// Degrees per second.
  float MotorSpeed() const { return motorSpeed; }
  void SetMotorSpeed(float speed);
  float MaxMotorTorque() const { return maxMotorTorque; }
  void SetMaxMotorTorque(float torque);

  bool UseLimits() const { return useLimits; }
  void SetUseLimits(bool on) { SetAndRetune(useLimits, on); }
  JointLimits Limits() const { return limits; }
  void SetLimits(JointLimits degrees) { SetAndRetune(limits, degrees); }
  LimitState GetLimitState() const;

 private:
  b2Joint* Build(const solver::JointSite& site) override;
  void Tune() override;

  bool useMotor = false;
  bool useLimits = false;
  float motorSpeed = 0;
  float maxMotorTorque = 10000;
  JointLimits limits{0, 359};
  float solvedReference = 0;  // in radians, as the solver's joint was built with
};

/// Lets the connected anchor slide along a line through the anchor, and stops the bodies turning apart.
class SliderJoint final : public AnchoredJoint {
 public:
  /// The line's direction, in degrees from the owner's `Right`.
  float Angle() const;
  void SetAngle(float degrees);
  /// Aims the line from the anchor at the connected anchor. Off at first.
  bool AutoAngle() const { return angle.automatic; }
  void SetAutoAngle(bool on);

  /// How far along the line the connected anchor is.
  float JointTranslation() const;
  float JointSpeed() const;

  bool UseMotor() const { return useMotor; }
  void SetUseMotor(bool on) { SetAndRetune(useMotor, on); }
  float MotorSpeed() const { return motorSpeed; }
  void SetMotorSpeed(float speed) { SetAndRetune(motorSpeed, speed); }
  float MaxMotorForce() const { return maxMotorForce; }
  void SetMaxMotorForce(float force) { SetAndRetune(maxMotorForce, force); }

  bool UseLimits() const { return useLimits; }
  void SetUseLimits(bool on) { SetAndRetune(useLimits, on); }
  JointLimits Limits() const { return limits; }
  void SetLimits(JointLimits translations) { SetAndRetune(limits, translations); }
  LimitState GetLimitState() const;

 private:
  b2Joint* Build(const solver::JointSite& site) override;
  void Tune() override;
  void ForgetMeasures() override;

  Measured<float> angle;  // not mirrored, and so not measured until the joint is built
  bool useMotor = false;
  bool useLimits = false;
  float motorSpeed = 0;
  float maxMotorForce = 10000;
  JointLimits limits;
};

/// What distance and spring joints share: a length between the anchors.
class LengthJoint : public AnchoredJoint {
 public:
  /// In world units, whatever the scale.
  float Distance() const;
  void SetDistance(float length);
  /// Takes the distance that the anchors have. On at first.
  bool AutoDistance() const { return distance.automatic; }
  void SetAutoDistance(bool on) { SetAutomatic(distance, on); }

 protected:
  LengthJoint() : AnchoredJoint(false) {}

 private:
  b2Joint* Build(const solver::JointSite& site) override;
  void Measure() const override;
  void ForgetMeasures() override;

  mutable Measured<float> distance{1, true};
};

/// A rod between the anchors, or a rope.
class DistanceJoint final : public LengthJoint {
 public:
  /// Lets the anchors come closer, as a rope does.
  bool MaxDistanceOnly() const { return maxDistanceOnly; }
  void SetMaxDistanceOnly(bool on) { SetAndRetune(maxDistanceOnly, on); }

 private:
  void Tune() override;

  bool maxDistanceOnly = false;
};

// Springs are given by frequency in hertz, where 0 is rigid, and damping ratio, where 1 just stops the
// swinging. They feel the same whatever the masses.

class SpringJoint final : public LengthJoint {
 public:
  float Frequency() const { return frequency; }
  void SetFrequency(float hertz) { SetAndRetune(frequency, hertz); }
  float DampingRatio() const { return dampingRatio; }
  void SetDampingRatio(float ratio) { SetAndRetune(dampingRatio, ratio); }

 private:
  void Tune() override;

  float frequency = 1;
  float dampingRatio = 0;
};

/// Holds the anchors together and the bodies at their angle; with a frequency, the angle is sprung.
class FixedJoint final : public AnchoredJoint {
 public:
  float Frequency() const { return frequency; }
  void SetFrequency(float hertz);
  float DampingRatio() const { return dampingRatio; }
  void SetDampingRatio(float ratio) { SetAndRetune(dampingRatio, ratio); }

 private:
  b2Joint* Build(const solver::JointSite& site) override;
  void Tune() override;

  float frequency = 0;
  float dampingRatio = 0;
};

/// Sits on the chassis; the connected body is a wheel on a sprung axle.
class WheelJoint final : public AnchoredJoint {
 public:
  /// The way the axle travels, in degrees from the owner's `Right`.
  float SuspensionAngle() const { return suspensionAngle; }
  void SetSuspensionAngle(float degrees);
  float Frequency() const { return frequency; }
  void SetFrequency(float hertz) { SetAndRetune(frequency, hertz); }
  float DampingRatio() const { return dampingRatio; }
  void SetDampingRatio(float ratio) { SetAndRetune(dampingRatio, ratio); }

  /// Degrees per second, anticlockwise: a negative speed drives to the right.
  float JointSpeed() const;
  bool UseMotor() const { return useMotor; }
  void SetUseMotor(bool on) { SetAndRetune(useMotor, on); }
  float MotorSpeed() const { return motorSpeed; }
  void SetMotorSpeed(float speed) { SetAndRetune(motorSpeed, speed); }
  float MaxMotorTorque() const { return maxMotorTorque; }
  void SetMaxMotorTorque(float torque) { SetAndRetune(maxMotorTorque, torque); }

 private:
  b2Joint* Build(const solver::JointSite& site) override;
  void Tune() override;

  float suspensionAngle = 90;
  float frequency = 2;
  float dampingRatio = 0.7f;
  bool useMotor = false;
  float motorSpeed = 0;
  float maxMotorTorque = 10000;
};

/// Resists all motion between the anchors, up to a force and a torque.
class FrictionJoint final : public AnchoredJoint {
 public:
  float MaxForce() const { return maxForce; }
  void SetMaxForce(float force) { SetAndRetune(maxForce, force); }
  float MaxTorque() const { return maxTorque; }
  void SetMaxTorque(float torque) { SetAndRetune(maxTorque, torque); }

 private:
  b2Joint* Build(const solver::JointSite& site) override;
  void Tune() override;

  float maxForce = 1;
  float maxTorque = 1;
};

/// Steers the connected body back to the place and angle it had relative to the owner when they were joined.
class RelativeJoint final : public Joint {
 public:
  float MaxForce() const { return maxForce; }
  void SetMaxForce(float force) { SetAndRetune(maxForce, force); }
  float MaxTorque() const { return maxTorque; }
  void SetMaxTorque(float torque) { SetAndRetune(maxTorque, torque); }

 private:
  b2Joint* Build(const solver::JointSite& site) override;
  void Tune() override;
  void ForgetMeasures() override { offset.reset(); }

  std::optional<Vec2> offset;
  float maxForce = 10000;
  float maxTorque = 10000;
};

/// Pulls a point of the owner to a point in the world on a spring. It has no connected body.
class TargetJoint final : public Joint {
 public:
  /// In the space of the joint's object.
  Vec2 Anchor() const { return anchor; }
  void SetAnchor(Vec2 point);
  Vec2 Target() const { return target.IsDue() ? object->TransformPoint(anchor) : target.value; }
  void SetTarget(Vec2 worldPoint);
  /// Takes the place where the anchor is. On at first.
  bool AutoTarget() const { return target.automatic; }
  void SetAutoTarget(bool on) { SetAutomatic(target, on); }

  float MaxForce() const { return maxForce; }
  void SetMaxForce(float force) { SetAndRetune(maxForce, force); }
  float Frequency() const { return frequency; }
  void SetFrequency(float hertz) { SetAndRetune(frequency, hertz); }
  float DampingRatio() const { return dampingRatio; }
  void SetDampingRatio(float ratio) { SetAndRetune(dampingRatio, ratio); }

 private:
  b2Joint* Build(const solver::JointSite& site) override;
  void Tune() override;
  void Measure() const override { target.Take(Target()); }
  void ForgetMeasures() override { target.Forget(); }

  Vec2 anchor;
  mutable Measured<Vec2> target{{}, true};
  float maxForce = 1000;
  float frequency = 5;
  float dampingRatio = 1;
};

}  // namespace engine
