// A limb's muscle: how strong it is, and how it follows poses, balances and stands.

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "bodies/skin/skin_material_handler.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/joint.h"

namespace game {
namespace {

constexpr float kTorquePerStrength = 0.9f;
constexpr float kAndroidTorque = 6;
// Given to the motor of a frozen joint, whose target speed is zero, so that it resists bending.
constexpr float kLockedStrength = 10;
constexpr float kRottenStrength = 0.8f;
/// This much charge moves even a broken or paralysed limb.
constexpr float kGalvanisingCharge = 0.05f;

// What moving and standing take. Adrenaline lowers the first of each pair towards the second.
constexpr float kNeededConsciousness = 0.8f;
constexpr float kLeastNeededConsciousness = 0.3f;
constexpr float kStandingFlow = 0.9f;
constexpr float kLeastStandingFlow = 0.25f;

/// Of shock, pain and internal bleeding.
constexpr float kIncapacitatingLevel = 0.5f;
constexpr float kIncapacitatingNumbness = 0.9f;

// Degrees per second.
constexpr float kWinceSpeed = 60;
constexpr float kMaxWinceSpeed = 450;
constexpr int kShiverSpeed = 45;
// Multiplied by the root's horizontal scale, so that the cramp is mirrored with a person who has
// turned round.
constexpr float kCrampSpeed = -50;

constexpr float kWinceRate = 8;  // hertz
constexpr float kMisfireChance = 0.05f;
/// Degrees below its proper temperature at which it shivers, and above freezing at which it slows down.
constexpr float kShiverCold = 15;
constexpr float kSluggishCold = 10;

constexpr float kUprightTorque = 1.8f;
constexpr float kAndroidUprightTorque = 3.2f;
constexpr float kLeastUprightForce = 0.001f;
/// The shares of its motion that a standing limb loses in each step.
constexpr float kStandingSpinDrag = 0.08f;
constexpr float kStandingDrag = 0.06f;

/// A person stumbles between these two degrees of imbalance. Beyond the second it is too late.
constexpr float kStumblingImbalance = 0.3f;
constexpr float kFallingImbalance = 1;
constexpr float kStumbleRate = 0.1f;
constexpr float kMaxStumbleRate = 1.7f;
constexpr float kStumbleRigidity = 1.3f;

}  // namespace

// ---- Strength

float LimbBehaviour::MotorStrength() {
  // More than a getter: it clamps Health and adds to Numbness while the limb bleeds inside, by at
  // most 0.1 a call. Standing and balancing call it as well as the motor, so an extra call in a
  // step numbs the limb faster.
  const PersonBehaviour& person = *Person;
  const float adrenaline = Clamp01(person.AdrenalineLevel);
  // Without adrenaline it takes a consciousness of 0.8, with 0.3 of it 0.5, and never less than
  // 0.3.
  if (person.Consciousness < Max(kNeededConsciousness - adrenaline, kLeastNeededConsciousness)) return 0;

  const game::CirculationBehaviour& circulation = *CirculationBehaviour;
  Health = Max(Health, 0);
  Numbness = Clamp01(Numbness + Min(circulation.InternalBleedingIntensity * 0.25f, 0.1f));

  const game::PhysicalBehaviour& body = *PhysicalBehaviour;
  if ((Broken || IsParalysed()) && body.Charge() < kGalvanisingCharge) return 0;

  // The power makes strength fall steeply with the supply: with a ratio of 1, blood of 0.8 at a
  // flow of 0.5 leaves 0.4 cubed, or 0.064.
  const float supply =
      std::pow(circulation.GetAmountOfBlood() * circulation.BloodFlow, 3 * BloodMuscleStrengthRatio);
  const float tissue = Clamp01(1 - body.BurnProgress) * Clamp01(1 - skinAcid);
  // Adrenaline makes up for numbness: 0.3 of it against a numbness of 0.6 leaves 0.7 of the
  // feeling.
  const float nerves = Clamp01(person.Consciousness + adrenaline) * Clamp01(1 + adrenaline - Numbness);
  // The factors multiply, so a limb without blood or burnt right through has no vigour however
  // healthy the rest is. Adrenaline can lift the sum above 1, which the clamp below cuts off.
  const float vigour = (Health / InitialHealth + adrenaline) * supply * tissue * nerves;

  const RagdollPose* pose = IsActiveInCurrentPose ? person.ActivePose() : nullptr;
  // Charge sets a floor under the vigour: a charge of 1 gives half strength even to a limb with
  // none of its own.
  return GetMassStrengthRatio() * (pose ? pose->ForceMultiplier : 1) * BaseStrength * kTorquePerStrength *
         Clamp01(Max(vigour, 0.5f * body.Charge()));
}

// Stricter than having strength: full consciousness is asked for whatever the adrenaline, and
// shock, pain, numbness or internal bleeding can each rule the limb out. Balancing, stumbling and
// standing depend on it.
bool LimbBehaviour::IsCapable() const {
  const PersonBehaviour& person = *Person;
  const game::CirculationBehaviour& circulation = *CirculationBehaviour;
  return !Frozen && !Broken && Health > 1 && Numbness < kIncapacitatingNumbness &&
         PhysicalBehaviour->Temperature > FreezingTemperature && IsConnectedToRoot() &&
         person.Consciousness > kNeededConsciousness && person.ShockLevel < kIncapacitatingLevel &&
         person.PainLevel < kIncapacitatingLevel &&
         circulation.InternalBleedingIntensity < kIncapacitatingLevel && circulation.HasCirculation() &&
         circulation.BloodFlow > kLeastLivingFlow;
}

// Follows NearestLimbToBrain from limb to limb, looking for a broken torso part on the way. The
// limb's own break does not count here, as the search starts at its neighbour. It ends at a
// missing or severed limb, or at one of an android or zombie.
bool LimbBehaviour::IsParalysed() const {
  for (const LimbBehaviour* limb = this; !limb->IsAndroid && !limb->IsZombie;) {
    limb = limb->NearestLimbToBrain.Get();
    if (!limb || !limb->IsConnectedToRoot()) break;
    if (limb->Broken && limb->RoughClassification == BodyPart::Torso) return true;
  }
  return false;
}

void LimbBehaviour::SetMotorStrength(float strength) {
  HingeJoint* hinge = Hinge();
  if (!hinge) return;
  // A pose can only weaken the motor here: a modifier of -0.4 leaves 0.6 of the strength, and a
  // positive one is clamped to 1.
  if (const RagdollPose* pose = IsActiveInCurrentPose ? Person->ActivePose() : nullptr)
    if (const RagdollPose::LimbPose* entry = pose->Find(*this))
      strength *= Clamp01(1 + entry->PoseRigidityModifier);
  hinge->SetMaxMotorTorque(strength * (IsAndroid ? kAndroidTorque : 1));
}

void LimbBehaviour::SetMotorStrengthToMuscleStrength() {
  // Rot stiffens the joint even when the muscle is dead: at 0.5 it keeps a strength of at least
  // 0.4.
  float strength = Max(MotorStrength(), kRottenStrength * skinRot);
  // A strength of zero is left alone, since an infinite multiplier would turn it into an undefined
  // number.
  for (const float multiplier : StrengthMultipliers)
    if (strength != 0) strength *= multiplier;
  SetMotorStrength(strength);
}

// ---- Speed. The influences of one step add up, each moving the speed part of the way to its own target.

void LimbBehaviour::InfluenceMotorSpeed(float value, float influence) {
  // Later influences weigh more. From rest, a target of 100 at 0.5 gives 50, and a target of 0 at
  // 0.5 then brings it down to 25. An influence of 1 replaces whatever came before.
  HingeJoint* hinge = Hinge();
  if (!hinge) return;
  // A damaged brain now and then cancels or reverses the movement.
  if (Person->BrainDamaged && Random::Value() < kMisfireChance) value *= Random::RangeInt(-1, 1);
  hinge->SetMotorSpeed(Lerp(hinge->MotorSpeed(), value, influence));
}

void LimbBehaviour::Wince(float intensity) {
  if (!HasJoint || !IsConnectedToRoot() || Health < 0.1f) return;
  // Maps the noise from 0..1 to -1..1, so that the jerk goes both ways. The limb's own offset
  // keeps limbs from jerking in unison.
  const float jerk = 2 * PerlinNoise(Time::Now() * kWinceRate, randomOffset) - 1;
  InfluenceMotorSpeed(Clamp(intensity * kWinceSpeed * jerk, -kMaxWinceSpeed, kMaxWinceSpeed));
}

// The order matters, because each influence blends over the last: shivering, then balance or pose,
// then cramp, and rot at the end to damp them all.
void LimbBehaviour::StepMotor() {
  if (!Hinge()) return;
  const game::PhysicalBehaviour& body = *PhysicalBehaviour;
  // Returns before anything else can move the joint, which is held at zero speed.
  if (Frozen || body.Temperature <= FreezingTemperature) {
    SetMotorStrength(kLockedStrength);
    InfluenceMotorSpeed(0, 1);
    return;
  }

  const bool alive = IsConsideredAlive();
  if (alive && body.Temperature <= BodyTemperature - kShiverCold)
    InfluenceMotorSpeed(Random::RangeInt(-kShiverSpeed, kShiverSpeed));
  SetMotorStrengthToMuscleStrength();
  const RagdollPose* pose = Person->ActivePose();
  // ApplyPoseOverrides has to run first: it returns true only when it has driven the joint into
  // the stumbling pose, and the ordinary pose must not then pull against it.
  if (!ApplyPoseOverrides() && alive && IsActiveInCurrentPose && pose) MoveIntoPose(*pose);
  if (alive && body.Charge() > 0)
    InfluenceMotorSpeed(kCrampSpeed * object->Root()->LocalScale().x, 0.5f * body.Charge());
  // Draws the speed towards zero by the share of rot, so at 1 nothing of the earlier influences is
  // left. A living zombie is spared.
  if (const float rot = skinRot; rot > 0 && !(alive && IsZombie)) InfluenceMotorSpeed(0, rot);
}

// ---- Poses

void LimbBehaviour::MoveIntoPose(const RagdollPose& pose, float speedModifier, float rigidityMultiplier) {
  // A pose without an entry for this limb leaves its motor as it is.
  const RagdollPose::LimbPose* entry = pose.Find(*this);
  if (!entry) return;

  // Heavy limbs swing a little more slowly.
  float speed = speedModifier * pose.AnimationSpeedMultiplier / Lerp(GetMassStrengthRatio(), 1, 0.9f);
  // Close to freezing, or in uncomfortable heat, the pose plays at half speed.
  const float temperature = PhysicalBehaviour->Temperature;
  if (temperature <= FreezingTemperature + kSluggishCold || temperature >= DiscomfortingHeatTemperature)
    speed *= 0.5f;
  // An overridden walk keeps its own direction: whoever set the override steers by other means, and the
  // person resets the urge only after the frame, so that it would otherwise depend on the frame rate.
  if (pose.State == PoseState::Walking && Person->OverridePoseIndex == -1)
    speed *= Sign(Person->DesiredWalkingDirection);

  DriveTowards(entry->EvaluateAngle(speed, randomOffset),
               (1 + entry->PoseRigidityModifier) * pose.Rigidity * rigidityMultiplier);
}

// Takes the moment of the pose from the caller and not from the clock, which lets stumbling run
// forwards or backwards with the balance.
void LimbBehaviour::MoveIntoPoseAt(const RagdollPose& pose, float timeOverride, float rigidityMultiplier) {
  if (const RagdollPose::LimbPose* entry = pose.Find(*this))
    DriveTowards(entry->EvaluateAngleAt(timeOverride),
                 (1 + entry->PoseRigidityModifier) * pose.Rigidity * rigidityMultiplier);
}

void LimbBehaviour::DriveTowards(float poseAngle, float rigidity) {
  const HingeJoint* hinge = Hinge();
  if (!hinge) return;
  const PersonBehaviour& person = *Person;
  const float target = hinge->ReferenceAngle() + poseAngle * person.AngleOffset;
  // The speed is proportional to the angle still to go, so the joint slows as it arrives. With a
  // rigidity of 2 and a global multiplier of 1, an error of 30 degrees asks for 60 degrees per
  // second.
  InfluenceMotorSpeed(rigidity * person.GlobalRigidityMultiplier * DeltaAngle(hinge->JointAngle(), target));
}

// ---- Standing

bool LimbBehaviour::ApplyPoseOverrides() {
  // Returns true only if the stumbling pose was applied. A balancing jerk alone returns false, so
  // that the ordinary pose is still blended over it.
  const PersonBehaviour& person = *Person;
  const RagdollPose* pose = person.ActivePose();
  const HingeJoint* hinge = Hinge();
  if (!hinge || !pose || !pose->ShouldStumble || !person.IsTouchingFloor() || !IsCapable()) return false;

  // An offset of 0.4 counts as an imbalance of 0.6 and caps the effort at 1.2, so a strong limb
  // does not overreact to a slight lean.
  const float imbalance = std::abs(1.5f * person.BalanceOffset());
  const float effort = Clamp(MotorStrength(), 0, 2 * imbalance);
  if (DoBalanceJerk)
    InfluenceMotorSpeed(BalanceMuscleMovement * DeltaAngle(hinge->JointAngle(), object->Rotation()),
                        0.5f * effort);

  if (!DoStumble || !IsActiveInCurrentPose || imbalance <= kStumblingImbalance ||
      imbalance >= kFallingImbalance)
    return false;
  // Moves against the sign of the offset: 0.5 takes the pose back by 0.05 a step, and a lean the
  // other way takes it forward.
  stumbleTime += Clamp(-kStumbleRate * person.BalanceOffset(), -kMaxStumbleRate, kMaxStumbleRate);
  MoveIntoPoseAt(person.LinkedPose(PoseState::Stumbling), stumbleTime,
                 std::pow(imbalance, 1.5f) * kStumbleRigidity * effort);
  return true;
}

void LimbBehaviour::StepStanding() {
  const PersonBehaviour& person = *Person;
  const RagdollPose* pose = person.ActivePose();
  if (!pose || !pose->ShouldStandUpright || !person.IsTouchingFloor()) return;
  // Without adrenaline standing takes a flow above 0.9; with 0.8 of it the difference would be
  // 0.1, and the least of 0.25 applies.
  const float neededFlow = Max(kStandingFlow - Clamp01(person.AdrenalineLevel), kLeastStandingFlow);
  if (CirculationBehaviour->BloodFlow <= neededFlow || !IsCapable()) return;

  if (FakeUprightForce > kLeastUprightForce) FakeStandUpright();
  Rigidbody& body = *rigidbody;
  if (!body.IsDynamic()) return;
  // At full influence the limb keeps 0.92 of its spin and 0.94 of its velocity in each step, which
  // steadies a standing person.
  const float drag = Clamp01(pose->DragInfluence);
  body.SetAngularVelocity(body.AngularVelocity() * (1 - kStandingSpinDrag * drag));
  body.SetVelocity(body.Velocity() * (1 - kStandingDrag * drag));
}

void LimbBehaviour::FakeStandUpright() {
  const RagdollPose* pose = Person->ActivePose();
  // A limb pointing downwards gets no help, so a person lying upside down is not wrenched upright.
  if (!pose || !rigidbody->IsDynamic() || !IsConnectedToRoot() || object->Up().y < 0) return;
  // The torque grows with the tilt and vanishes when the limb is upright. Wrapping the angle makes
  // it turn the short way: a rotation of 350 degrees needs 10 more, not 350 back.
  const float torque = Lerp(GetMassStrengthRatio(), 1, 0.6f) * MotorStrength() * FakeUprightForce *
                       WrapAngle(-object->Rotation());
  rigidbody->AddTorque(torque * (IsAndroid ? kAndroidUprightTorque : 1) * kUprightTorque *
                       pose->UprightForceMultiplier);
}

}  // namespace game
