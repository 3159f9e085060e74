#include <algorithm>

#include "engine/physics/joint.h"
#include "engine/physics/solver/body.h"
#include "engine/physics/solver/joints.h"
#include "engine/reflect/describe.h"

namespace engine {

using namespace solver;

namespace {

constexpr float kAngleAtLimit = b2_angularSlop * kRadToDeg;

JointLimits Ordered(JointLimits limits) {
  const float a = Bounded(limits.min, kMaxCoordinate), b = Bounded(limits.max, kMaxCoordinate);
  return {Min(a, b), Max(a, b)};
}

LimitState StateWithin(JointLimits limits, float value, float tolerance) {
  limits = Ordered(limits);
  if (limits.max - limits.min < 2 * tolerance) return LimitState::Locked;
  if (value <= limits.min + tolerance) return LimitState::AtLower;
  return value >= limits.max - tolerance ? LimitState::AtUpper : LimitState::Free;
}

float RadiansPerSecond(float degreesPerSecond) { return Bounded(degreesPerSecond * kDegToRad, kMaxSpeed); }
float Strength(float forceOrTorque) { return NonNegative(forceOrTorque, kMaxForce); }

/// Box2D wakes a hinge's bodies at any change of its motor, which also starts their count towards sleep
/// afresh. So a muscle that settles by ever smaller steps would keep a body awake for ever. These write the
/// motor without waking anything: alone for the changes that cannot move a resting body, and after
/// `Joint::WakeBodies` for the others.
struct QuietMotor : b2RevoluteJoint {
  static void SetSpeed(b2RevoluteJoint& hinge, float radians) {
    hinge.*(&QuietMotor::m_motorSpeed) = radians;
  }
  static void SetTorque(b2RevoluteJoint& hinge, float strength) {
    hinge.*(&QuietMotor::m_maxMotorTorque) = strength;
  }
};

/// A motor that turns no faster than a body may while it sleeps cannot keep that body awake.
bool IsQuiet(float radiansPerSecond) { return std::abs(radiansPerSecond) <= b2_angularSleepTolerance; }

/// `stiffnessOf` is Box2D's conversion for linear or for angular springs.
template <class BoxJoint>
void SetSpring(BoxJoint& joint, float frequency, float dampingRatio,
               decltype(b2LinearStiffness) stiffnessOf) {
  constexpr float kMaxFrequency = 1e4f, kMaxDampingRatio = 1e3f;
  float stiffness, damping;
  stiffnessOf(stiffness, damping, NonNegative(frequency, kMaxFrequency),
              NonNegative(dampingRatio, kMaxDampingRatio), joint.GetBodyA(), joint.GetBodyB());
  joint.SetStiffness(stiffness);
  joint.SetDamping(damping);
}

void SetLengths(b2DistanceJoint& joint, float least, float rest, float most) {
  // Each bound is clamped by the other, so the lower one first gets out of the way.
  joint.SetMinLength(0);
  joint.SetMaxLength(Max(most, b2_linearSlop));
  joint.SetMinLength(least);
  joint.SetLength(rest);
}

}  // namespace

COMPONENT(HingeJoint) {
  type.Authored(ACCESSORS(UseMotor, MotorSpeed, MaxMotorTorque, UseLimits, Limits));
  type.Runtime(GETTERS(JointAngle));
}

b2Joint* HingeJoint::Build(const JointSite& site) {
  const JointLimits range = useLimits ? Ordered(limits) : JointLimits();
  // Of the angles a whole turn apart, the one amid the limits; but one-sided limits such as 0..360 start at
  // 0.
  const float expected = Clamp((range.min + range.max) / 2, Min(range.max, 0) - 90, Max(range.min, 0) + 90);
  b2RevoluteJointDef definition;
  definition.referenceAngle = solvedReference = site.NearestTurn(RestAngle(), expected);
  return site.CreateAnchored(definition);
}

void HingeJoint::Tune() {
  auto& hinge = static_cast<b2RevoluteJoint&>(*solved);
  const JointLimits range = Ordered(limits);
  hinge.EnableMotor(useMotor);
  hinge.SetMotorSpeed(RadiansPerSecond(motorSpeed));
  hinge.SetMaxMotorTorque(Strength(maxMotorTorque));
  hinge.EnableLimit(useLimits);
  hinge.SetLimits(range.min * kDegToRad, range.max * kDegToRad);
}

// Muscles rewrite these two several times a step, so they skip the full `Tune`.
void HingeJoint::SetMotorSpeed(float speed) {
  if (std::isnan(speed)) return;
  motorSpeed = speed;
  if (!solved || !useMotor) return;
  auto& hinge = static_cast<b2RevoluteJoint&>(*solved);
  const float radians = RadiansPerSecond(speed);
  if (IsQuiet(radians)) {
    QuietMotor::SetSpeed(hinge, radians);
  } else if (radians != hinge.GetMotorSpeed()) {
    WakeBodies();
    QuietMotor::SetSpeed(hinge, radians);
  }
}

void HingeJoint::SetMaxMotorTorque(float torque) {
  if (std::isnan(torque)) return;
  // A built motor holds what it was last given, which a muscle of steady strength gives it every step.
  if (std::exchange(maxMotorTorque, torque) == torque || !solved || !useMotor) return;
  auto& hinge = static_cast<b2RevoluteJoint&>(*solved);
  const float strength = Strength(torque);
  // A slow motor that grows stronger only holds a resting body more firmly.
  if (strength >= hinge.GetMaxMotorTorque() && IsQuiet(hinge.GetMotorSpeed())) {
    QuietMotor::SetTorque(hinge, strength);
  } else if (strength != hinge.GetMaxMotorTorque()) {
    WakeBodies();
    QuietMotor::SetTorque(hinge, strength);
  }
}

// Box2D's own sum, of the rotations kept beside its bodies.
float HingeJoint::JointAngle() const {
  b2Joint* hinge = Built();
  if (!hinge) return 0;
  const float a = solvedBodies[0] ? solvedBodies[0]->TruePose().radians : hinge->GetBodyA()->GetAngle();
  const float b = solvedBodies[1] ? solvedBodies[1]->TruePose().radians : hinge->GetBodyB()->GetAngle();
  return (b - a - solvedReference) * kRadToDeg;
}

float HingeJoint::JointSpeed() const {
  const auto* hinge = static_cast<b2RevoluteJoint*>(BuiltInMotion());
  return hinge ? hinge->GetJointSpeed() * kRadToDeg : 0;
}

LimitState HingeJoint::GetLimitState() const {
  return useLimits ? StateWithin(limits, JointAngle(), kAngleAtLimit) : LimitState::Free;
}

COMPONENT(SliderJoint) {
  type.Authored(ACCESSORS(Angle, AutoAngle, UseMotor, MotorSpeed, MaxMotorForce, UseLimits, Limits));
  type.Runtime(GETTERS(JointTranslation));
}

float SliderJoint::Angle() const {
  if (!angle.IsDue() || object->IsTemplate()) return angle.value;
  const Ref<Rigidbody> owner = AttachedBody();
  const Vec2 direction = Normalised(Span());
  return owner && direction != Vec2() ? SignedAngle(owner->object->Right(), direction) : angle.value;
}

void SliderJoint::SetAngle(float degrees) {
  if (!std::isfinite(degrees)) return;
  if (degrees != angle.value) Unbuild();
  angle.Set(degrees);
}

void SliderJoint::SetAutoAngle(bool on) {
  if (!on && angle.IsDue()) angle.Take(Angle());
  SetAutomatic(angle, on);
}

void SliderJoint::ForgetMeasures() {
  AnchoredJoint::ForgetMeasures();
  angle.Forget();
}

b2Joint* SliderJoint::Build(const JointSite& site) {
  if (angle.IsDue()) angle.Take(Angle());
  b2PrismaticJointDef definition;
  definition.localAxisA = ToBox(FromAngle(angle.value));
  definition.referenceAngle = site.NearestTurn(RestAngle());
  return site.CreateSlider(definition);
}

void SliderJoint::Tune() {
  auto& slider = static_cast<b2PrismaticJoint&>(*solved);
  const JointLimits range = Ordered(limits);
  // One to the world slides the world along the owner.
  const bool reversed = JointSite::FromWorld(slider);
  slider.EnableMotor(useMotor);
  slider.SetMotorSpeed((reversed ? -1 : 1) * Bounded(motorSpeed, kMaxSpeed));
  slider.SetMaxMotorForce(Strength(maxMotorForce));
  slider.EnableLimit(useLimits);
  if (reversed) {
    slider.SetLimits(-range.max, -range.min);
  } else {
    slider.SetLimits(range.min, range.max);
  }
}

float SliderJoint::JointTranslation() const {
  const auto* slider = static_cast<b2PrismaticJoint*>(Built());
  if (!slider) return 0;
  return (JointSite::FromWorld(*slider) ? -1 : 1) * slider->GetJointTranslation();
}

float SliderJoint::JointSpeed() const {
  const auto* slider = static_cast<b2PrismaticJoint*>(BuiltInMotion());
  if (!slider) return 0;
  return (JointSite::FromWorld(*slider) ? -1 : 1) * slider->GetJointSpeed();
}

LimitState SliderJoint::GetLimitState() const {
  return useLimits ? StateWithin(limits, JointTranslation(), b2_linearSlop) : LimitState::Free;
}

COMPONENT(LengthJoint) { type.Authored(ACCESSORS(Distance, AutoDistance)); }

float LengthJoint::Distance() const {
  if (distance.IsDue()) MeasureIfPlaced();
  return distance.value;
}

void LengthJoint::SetDistance(float length) {
  if (!std::isfinite(length)) return;
  length = NonNegative(length, kMaxCoordinate);
  const bool changed = length != distance.value;
  distance.Set(length);
  if (changed) Retune();
}

void LengthJoint::Measure() const {
  AnchoredJoint::Measure();
  if (distance.IsDue()) distance.Take(NonNegative(Length(Span()), kMaxCoordinate));
}

void LengthJoint::ForgetMeasures() {
  AnchoredJoint::ForgetMeasures();
  distance.Forget();
}

b2Joint* LengthJoint::Build(const JointSite& site) {
  b2DistanceJointDef definition;
  return site.CreateAnchored(definition);
}

COMPONENT(DistanceJoint) { type.Authored(ACCESSORS(MaxDistanceOnly)); }

void DistanceJoint::Tune() {
  SetLengths(static_cast<b2DistanceJoint&>(*solved), maxDistanceOnly ? 0 : Distance(), Distance(),
             Distance());
}

COMPONENT(SpringJoint) { type.Authored(ACCESSORS(Frequency, DampingRatio)); }

void SpringJoint::Tune() {
  auto& spring = static_cast<b2DistanceJoint&>(*solved);
  const bool rigid = frequency <= 0;
  SetLengths(spring, rigid ? Distance() : 0, Distance(), rigid ? Distance() : 4 * kMaxCoordinate);
  SetSpring(spring, frequency, dampingRatio, b2LinearStiffness);
}

COMPONENT(FixedJoint) { type.Authored(ACCESSORS(Frequency, DampingRatio)); }

void FixedJoint::SetFrequency(float hertz) {
  // A rigid weld may be held elsewhere than a sprung one.
  if (!std::isnan(hertz) && (hertz <= 0) != (frequency <= 0)) Unbuild();
  SetAndRetune(frequency, hertz);
}

b2Joint* FixedJoint::Build(const JointSite& site) {
  b2WeldJointDef definition;
  definition.referenceAngle = site.NearestTurn(RestAngle());
  return site.CreateWeld(definition, frequency <= 0);
}

void FixedJoint::Tune() {
  SetSpring(static_cast<b2WeldJoint&>(*solved), frequency, dampingRatio, b2AngularStiffness);
}

COMPONENT(WheelJoint) {
  type.Authored(ACCESSORS(SuspensionAngle, Frequency, DampingRatio, UseMotor, MotorSpeed, MaxMotorTorque));
}

void WheelJoint::SetSuspensionAngle(float degrees) {
  if (std::isfinite(degrees) && std::exchange(suspensionAngle, degrees) != degrees) Unbuild();
}

b2Joint* WheelJoint::Build(const JointSite& site) {
  b2WheelJointDef definition;
  definition.localAxisA = ToBox(FromAngle(suspensionAngle));
  return site.CreateAnchored(definition);
}

void WheelJoint::Tune() {
  auto& wheel = static_cast<b2WheelJoint&>(*solved);
  SetSpring(wheel, frequency, dampingRatio, b2LinearStiffness);
  // Without a spring the axle would slide freely; the limits are both 0.
  wheel.EnableLimit(frequency <= 0);
  wheel.EnableMotor(useMotor);
  wheel.SetMotorSpeed(RadiansPerSecond(motorSpeed));
  wheel.SetMaxMotorTorque(Strength(maxMotorTorque));
}

float WheelJoint::JointSpeed() const {
  const auto* wheel = static_cast<b2WheelJoint*>(BuiltInMotion());
  return wheel ? wheel->GetJointAngularSpeed() * kRadToDeg : 0;
}

COMPONENT(FrictionJoint) { type.Authored(ACCESSORS(MaxForce, MaxTorque)); }

b2Joint* FrictionJoint::Build(const JointSite& site) {
  b2FrictionJointDef definition;
  return site.CreateAnchored(definition);
}

void FrictionJoint::Tune() {
  auto& friction = static_cast<b2FrictionJoint&>(*solved);
  friction.SetMaxForce(Strength(maxForce));
  friction.SetMaxTorque(Strength(maxTorque));
}

COMPONENT(RelativeJoint) { type.Authored(ACCESSORS(MaxForce, MaxTorque)); }

b2Joint* RelativeJoint::Build(const JointSite& site) {
  // The joint pulls at body B's origin. The ground's is far away, and so long a lever does not converge.
  const bool toWorld = &site.connected == &site.ground;
  b2MotorJointDef definition;
  definition.bodyA = toWorld ? &site.ground : &site.owner;
  definition.bodyB = toWorld ? &site.owner : &site.connected;
  if (!offset) offset = FromBox(definition.bodyA->GetLocalPoint(definition.bodyB->GetPosition()));
  definition.linearOffset = ToBox(*offset);
  definition.angularOffset = (toWorld ? -1 : 1) * site.NearestTurn(RestAngle());
  return site.Create(definition);
}

void RelativeJoint::Tune() {
  auto& motor = static_cast<b2MotorJoint&>(*solved);
  motor.SetMaxForce(Strength(maxForce));
  motor.SetMaxTorque(Strength(maxTorque));
}

COMPONENT(TargetJoint) {
  type.Authored(ACCESSORS(Anchor, Target, AutoTarget, MaxForce, Frequency, DampingRatio));
}

void TargetJoint::SetAnchor(Vec2 point) {
  if (!IsFinite(point) || std::exchange(anchor, point) == point) return;
  ForgetMeasures();
  Unbuild();
}

void TargetJoint::SetTarget(Vec2 worldPoint) {
  if (!IsFinite(worldPoint)) return;
  target.Set(worldPoint);
  Retune();
}

b2Joint* TargetJoint::Build(const JointSite& site) {
  // This one kind pulls on body B, and takes its anchor from its first target.
  b2MouseJointDef definition;
  definition.bodyA = &site.ground;
  definition.bodyB = &site.owner;
  definition.target = site.owner.GetWorldPoint(ToBox(Bounded(site.ownerFrame.Point(anchor), kMaxCoordinate)));
  return site.Create(definition);
}

void TargetJoint::Tune() {
  auto& mouse = static_cast<b2MouseJoint&>(*solved);
  mouse.SetTarget(ToBox(Bounded(target.value, kMaxCoordinate)));
  mouse.SetMaxForce(Strength(maxForce));
  SetSpring(mouse, frequency > 0 ? frequency : kInfinity, dampingRatio, b2LinearStiffness);
}

}  // namespace engine
