// A limb's life, from its creation through its ticks to its end, and its health.

#include "bodies/limb/limb_behaviour.h"

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/gore/gore_string.h"
#include "bodies/grip/grip_behaviour.h"
#include "bodies/limb/g_force_measure.h"
#include "bodies/limb/limb_behaviour_manager.h"
#include "bodies/liquids/liquid.h"
#include "bodies/person/person_behaviour.h"
#include "bodies/skin/skin_material_handler.h"
#include "bodies/status/limb_status.h"
#include "core/breakage/shattered_object_generator.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/settings/preferences.h"
#include "weapons/ballistics/shot.h"
#include "world/environment/decals/decal.h"

namespace game {
namespace {

constexpr int kRandomOffsetRange = 10000;
constexpr float kNumbnessTime = 20;     // seconds to wear off
constexpr float kSeveredLifetime = 20;  // seconds
constexpr float kInterruptingDamage = 15.5f;
constexpr float kPuncturedLungPain = 2;
constexpr float kPuncturedLungOxygenLoss = 0.5f;  // per second
constexpr float kStainingBladeSpeed = 0.05f;

}  // namespace

ENUM(LimbBehaviour::BodyPart, Head, Torso, Legs, Arms);

COMPONENT(LimbBehaviour) {
  type.Runtime(FIELDS(Person, IndexInPerson, NodeBehaviour, SkinMaterialHandler, PhysicalBehaviour,
                      CirculationBehaviour, Collider, Joint, GripBehaviour, goreString,
                      ShatteredObjectGenerators, randomOffset, myStatus, NearestLimbToBrain));
  type.Authored(FIELDS(DestroyWith));

  type.Saved(FIELDS(IsAndroid, IsZombie, HasBrain, HasLungs));
  type.Authored(FIELDS(RoughClassification, SpeciesIdentity, VitalParts, ConnectedLimbs, DistanceToBrain));
  type.Authored(PROPERTIES(BloodLiquidType));

  type.Saved(PROPERTIES(Color));
  type.Authored(FIELDS(BloodDecal, LimbStatus));

  type.Saved(
      FIELDS(Health, InitialHealth, RegenerationSpeed, Numbness, Vitality, LungsPunctured, ImmuneToDamage));
  type.Runtime(GETTERS(IsConsideredAlive, IsCapable, IsParalysed, JointStress));
  type.Receives<msg::Damage>(&LimbBehaviour::Damage);

  type.Saved(FIELDS(BreakingThreshold, IsLethalToBreak, HasJoint, Broken, IsDismembered));
  type.Runtime(FIELDS(OriginalJointLimits));
  type.Receives<msg::OnJointBreak2D>(&LimbBehaviour::OnJointBreak2D);

  type.Saved(FIELDS(ImpactDamageMultiplier, ImpactPainMultiplier, BruiseCount));
  type.Authored(FIELDS(FrictionBurnWoundMinSpeedSqrd));
  type.Runtime(FIELDS(IsOnFloor));
  type.Receives<msg::OnCollisionEnter2D>(&LimbBehaviour::OnCollisionEnter2D);
  type.Receives<msg::OnCollisionStay2D>(&LimbBehaviour::OnCollisionStay2D);

  type.Saved(FIELDS(InternalTemperature, BodyTemperature, FreezingTemperature, DiscomfortingHeatTemperature));
  type.Authored(FIELDS(InternalToExternalTempTransferRate, ExternalToInternalTempTransferRate,
                       BodyHeatProductionFactor, RegenerateBurnProgressSpeed, GForcePassoutThreshold,
                       GForceDamageThreshold));

  type.Saved(FIELDS(BaseStrength, StrengthMultipliers, BloodMuscleStrengthRatio, FakeUprightForce,
                    DoBalanceJerk, BalanceMuscleMovement, DoStumble, Frozen, IsActiveInCurrentPose));

  type.Saved(FIELDS(ShotDamageMultiplier, KillShotParticlesEmitted, ShatteredObjectChance));
  type.Authored(FIELDS(KillShotParticles));
  type.Receives<msg::Shot>(&LimbBehaviour::Shot);
  type.Receives<msg::ExitShot>(&LimbBehaviour::ExitShot);
  type.Receives<msg::Stabbed>(&LimbBehaviour::Stabbed);
  type.Receives<msg::Slice>(&LimbBehaviour::Slice);
  type.Receives<msg::OnEMPHit>(&LimbBehaviour::OnEMPHit);
  type.Receives<msg::WaterImpact>(&LimbBehaviour::WaterImpact);
  type.Receives<msg::StunImpact>(&LimbBehaviour::StunImpact);

  type.Operations(METHODS(Damage, BreakBone, HealBone, Wince, Slice, Crush));
}

// ---- Coming into play

void LimbBehaviour::OnCreate() {
  SkinMaterialHandler = object->GetComponent<game::SkinMaterialHandler>();
  PhysicalBehaviour = object->GetComponent<game::PhysicalBehaviour>();
  CirculationBehaviour = object->GetComponent<game::CirculationBehaviour>();
  NodeBehaviour = object->GetComponent<ConnectedNodeBehaviour>();
  GripBehaviour = object->GetComponent<game::GripBehaviour>();
  goreString = object->GetComponent<GoreStringBehaviour>();
  ShatteredObjectGenerators = object->GetComponent<ShatteredObjectSpriteInitialiser>();
  Collider = object->GetComponent<engine::Collider>();
  Joint = object->GetComponent<HingeJoint>();
  rigidbody = object->GetComponent<Rigidbody>();
  // The far limbs are authored darker, and a copy gets its tint from this.
  color = object->GetComponent<SpriteRenderer>()->color;

  if (LimbStatus) {
    myStatus = Instantiate(LimbStatus, object);
    myStatus->GetComponent<LimbStatusBehaviour>()->limb = this;
  }
  SkinMaterialHandler->limb = this;
  // The skin reports only changes, so the limb's copies have to be given their starting values
  // here.
  NoteSkinProgress(SkinMaterialHandler->RottenProgress(), SkinMaterialHandler->AcidProgress());
  CirculationBehaviour->Limb = this;

  // Health at creation is the mark at which healing stops, and it sets the pace at which a severed
  // limb dies.
  InitialHealth = Health;
  HasJoint = static_cast<bool>(Joint);
  randomOffset = Random::RangeInt(-kRandomOffsetRange, kRandomOffsetRange);
  if (HasJoint) {
    Joint->SetUseMotor(true);
    Joint->SetMotorSpeed(0);
    Joint->SetMaxMotorTorque(MotorStrength());
  }
  InternalTemperature = PhysicalBehaviour->Temperature = BodyTemperature;
}

void LimbBehaviour::OnFirstFrame() {
  // The sensor has to exist before the companions are handed over, or it would go on ticking by
  // itself as well.
  gforce = object->GetOrAddComponent<GForceMeasureBehaviour>();
  LimbBehaviourManager::Limbs().push_back(this);
  // With no manager present, the companions keep their own ticks.
  if (LimbBehaviourManager::IsPresent()) LeaveCompanionsToManager();
  PhysicalBehaviour->OnDisintegration.Add(this, &LimbBehaviour::OnDisintegration);
  AddContextMenuButtons();

  // Before a saved break widens them.
  if (const HingeJoint* hinge = Hinge()) OriginalJointLimits = {hinge->Limits().min, hinge->Limits().max};
  if (Broken) BreakBoneInternal();
  SynchroniseDismemberment();
  FindNearestLimbToBrain();
  if (goreString) goreString->TissueColour = OwnBloodColour();
}

// Only a neighbour strictly nearer than the limb itself will do, and the first of equals is kept.
// A limb at distance 3 with neighbours at 4 and 2 takes the one at 2; a head at 0 finds none.
void LimbBehaviour::FindNearestLimbToBrain() {
  int nearest = DistanceToBrain;
  for (Ref<LimbBehaviour> neighbour : ConnectedLimbs) {
    if (!neighbour || neighbour->DistanceToBrain >= nearest) continue;
    nearest = neighbour->DistanceToBrain;
    NearestLimbToBrain = neighbour;
  }
}

GForceMeasureBehaviour* LimbBehaviour::GForce() const { return gforce.Get(); }

// Refills the kept copy and stamps it with the current generation. The stamp starts at 0, which
// the controller never uses, so the first question always leads here. Empty slots take up places
// too: a node with five slots is kept as incomplete even if some of its links are broken.
const LimbBehaviour::NodeLinks& LimbBehaviour::ReadLinks() const {
  const uint64_t generation = NodeController::Generation();
  const ConnectedNodeBehaviour& node = *NodeBehaviour;
  nodeLinks.connectedToRoot = node.IsConnectedToRoot();
  nodeLinks.complete = node.Connections.size() <= NodeLinks::kKept;
  nodeLinks.count = static_cast<uint8_t>(std::min(node.Connections.size(), NodeLinks::kKept));
  for (size_t i = 0; i < nodeLinks.count; ++i) nodeLinks.links[i] = node.Connections[i].GetHandle();
  nodeLinks.generation = generation;
  return nodeLinks;
}

bool LimbBehaviour::IsJoinedTo(const LimbBehaviour& other) const {
  const NodeLinks& kept = Links();
  // A link beyond the kept four would be missed, so the node itself is asked.
  if (!kept.complete) return NodeBehaviour->IsConnectedTo(other.NodeBehaviour);
  const Ref<ConnectedNodeBehaviour> node = other.NodeBehaviour;
  // A broken link is kept as an empty handle, which a limb without a node could otherwise match.
  if (!node) return false;
  const auto links = std::span(kept.links).first(kept.count);
  return std::find(links.begin(), links.end(), node.GetHandle()) != links.end();
}

// Whatever the manager runs must stop ticking by itself, or it would run twice. Each limb of a
// person does this on its first frame, so the person is told repeatedly, to the same effect.
void LimbBehaviour::LeaveCompanionsToManager() const {
  if (game::CirculationBehaviour* circulation = CirculationBehaviour.Get()) {
    circulation->SetTicking(Phase::PhysicsStep, false);
    circulation->SetTicking(Phase::Frame, false);
  }
  if (GForceMeasureBehaviour* sensor = GForce()) sensor->SetTicking(Phase::PhysicsStep, false);
  if (PersonBehaviour* person = Person.Get()) person->SetTicking(Phase::Frame, false);
}

void LimbBehaviour::OnDestroy() {
  LimbBehaviourManager::NoteDestroyedLimb();
  Destroy(myStatus);
  for (Ref<GameObject> companion : DestroyWith) Destroy(companion);
}

// ---- Ticks

void LimbBehaviour::ManagedUpdate() {
  const float seconds = Time::Delta();
  SetJointFragility();
  UpdateHealth(seconds);

  // This comes after the health update, so a limb that dies in it lets go in the same frame.
  if (GripBehaviour && GripBehaviour->isHolding && UserPreferenceManager::Current().DropOnDeath &&
      !IsConsideredAlive())
    GripBehaviour->DropObject();
  // Set again in each frame, so that nothing that healed the limb in between can bring it back.
  if (PhysicalBehaviour->isDisintegrated) RegenerationSpeed = Health = 0;
  // A torn-off chest must not hurt the person it came from or use up their breath.
  if (LungsPunctured && HasLungs && IsConnectedToRoot()) {
    if (!IsZombie) Person->AddPain(kPuncturedLungPain);
    Person->OxygenLevel -= kPuncturedLungOxygenLoss * seconds;
  }
  if (PhysicalBehaviour->IsBeingStabbed()) StainMovingBlades();

  // The spray is armed again when a dead limb comes back to life. `previousHealth` starts at 0, so
  // the first update of a living limb arms it too.
  if (Health > 0 && previousHealth <= 0) KillShotParticlesEmitted = false;
  previousHealth = Health;
}

void LimbBehaviour::UpdateHealth(float seconds) {
  // Read before the brain is dealt with, so a limb that enters at 0 or below does not regenerate;
  // only something else can revive it.
  const bool heals = Health > 0;
  if (HasBrain) {
    PersonBehaviour& person = *Person;
    // A dead brain limb makes the person braindead in one frame, and the next frame is the first
    // to clear consciousness, shock, pain and the limb's health. From then on they are cleared in
    // each frame.
    if (person.Braindead)
      person.Consciousness = person.ShockLevel = person.PainLevel = Health = 0;
    else if (!heals)
      person.Braindead = true;
  }
  if (heals && Health < InitialHealth) Health += seconds * RegenerationSpeed;

  HandleDrowning();
  // This may take it below 0; `MotorStrength` brings it back into range.
  Numbness -= seconds / kNumbnessTime;
  // The loss is a share of the initial health, so without healing a full limb lasts 20 seconds
  // whatever its size: one that began with 100 loses 5 per second.
  if (Health > 0 && !IsConnectedToRoot()) Health -= seconds / kSeveredLifetime * InitialHealth;
}

// The speed counts in either direction, so a blade is stained on its way out as well as in, but
// not while it rests in the wound.
void LimbBehaviour::StainMovingBlades() const {
  for (Ref<game::PhysicalBehaviour> blade : PhysicalBehaviour->beingStabbedBy)
    if (blade && blade->StabCausesWound &&
        std::abs(blade->GetRelativeStabSpeed(PhysicalBehaviour)) > kStainingBladeSpeed)
      Stain(blade->object, blade->GetGlobalStabPoint(PhysicalBehaviour));
}

void LimbBehaviour::ManagedFixedUpdate() {
  // The count covers the shots since the last step, so it starts again before anything else.
  shotHeat = 0;
  ExchangeWithNeighbours();
  ExchangeCoreHeat();
  IsOnFloor = PhysicalBehaviour->IsTouchingSomething();
  if (HasBrain) StepBrain();
  StepInternalBleeding();
  StepJointStress();
  StepCoreTemperature();
  StepSurfaceInjuries();
  ProduceBodyHeat();
  StepBurning();
  StepStanding();
  StepMotor();
  StepAccelerationInjury();
  // The dead may sleep where they lie, even heaped on one another.
  rigidbody->SetSettles(!IsConsideredAlive());
}

// ---- Health

bool LimbBehaviour::IsConsideredAlive() const {
  // All three must hold, so a limb cut off at full health counts as dead as soon as its node says
  // so, although its health takes seconds to run out. Blood flow of exactly 0.25 is already too
  // little.
  return Health > kLeastLivingHealth && IsConnectedToRoot() &&
         CirculationBehaviour->BloodFlow > kLeastLivingFlow;
}

// Takes no notice of `ImmuneToDamage`, so callers that respect it must check first. Health may go
// below 0 here and is brought into range later by `MotorStrength`. The pose is interrupted by the
// size of this one blow, not by the total: 16 does it, two blows of 10 do not.
void LimbBehaviour::Damage(float damage) {
  if (damage > kInterruptingDamage && !IsZombie) InterruptAnimation();
  Health -= damage;
  // Nothing here makes it a pump again, even if health returns.
  if (Health <= 0) CirculationBehaviour->IsPump = false;
}

void LimbBehaviour::InterruptAnimation() {
  // A severed limb has no say in the pose of the person it came from.
  if (UserPreferenceManager::Current().StopAnimationOnDamage && IsConnectedToRoot())
    Person->ClearPoseOverride();
}

// ---- Shape

HingeJoint* LimbBehaviour::Hinge() const { return HasJoint ? Joint.Get() : nullptr; }

float LimbBehaviour::GetMassStrengthRatio() const {
  const float authoredMass = PhysicalBehaviour->TrueInitialMass;
  // A body at twice its authored mass gives 2. Without an authored mass there is nothing to
  // compare with, and 1 leaves strength unchanged.
  return authoredMass > 0 ? rigidbody->Mass() / authoredMass : 1;
}

bool LimbBehaviour::IsWorldPointInVitalPart(Vec2 worldPoint, float minDistance) const {
  // The boxes are in the limb's own space, so the reach is measured there too. A point inside a
  // box is at distance 0 and always hits. With an edge at 0.5 and the default reach of about
  // 0.114, a point at 0.6 hits and one at 0.62 misses.
  const Vec2 point = object->InverseTransformPoint(worldPoint);
  for (const Bounds& part : VitalParts)
    if (Distance(part.ClosestPoint(point), point) <= minDistance) return true;
  return false;
}

// ---- Colours

void LimbBehaviour::SetColor(engine::Color tint) {
  // The field is kept even without a renderer, since `Color` reads it and not the sprite.
  color = tint;
  if (const Ref<SpriteRenderer> renderer = object->GetComponent<SpriteRenderer>()) renderer->color = tint;
}

void LimbBehaviour::SetBloodLiquidType(const std::string& identity) {
  bloodLiquidType = identity;
  // Forgets the old lookup, or the limb would go on bleeding its former blood.
  bloodType.reset();
}

const Liquid* LimbBehaviour::GetOriginalBloodType() const {
  // The optional tells "not looked up yet" from "no such liquid", so a failed lookup is kept as
  // null and not repeated.
  if (!bloodType) bloodType = Liquid::GetLiquid(bloodLiquidType);
  return *bloodType;
}

Color LimbBehaviour::OwnBloodColour() const {
  const Liquid* blood = GetOriginalBloodType();
  // An unknown liquid gives a clear colour, so callers need no null check.
  return blood ? blood->Color : colors::kClear;
}

Color LimbBehaviour::MixedBloodColour() const {
  return CirculationBehaviour->GetComputedColor(OwnBloodColour());
}

void LimbBehaviour::Stain(Ref<GameObject> target, Vec2 point) const {
  // The colour is worked out at the moment of staining, so it follows whatever the limb holds by
  // then.
  target->Send<msg::Decal>(DecalInstruction(BloodDecal, point, MixedBloodColour()));
}

}  // namespace game
