// A person's life: creation, the levels of the whole body, seizures and death.

#include "bodies/person/person_behaviour.h"

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "core/global.h"
#include "core/ignore_collision.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/numbers.h"
#include "core/utils/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "frontend/settings/preferences.h"
#include "frontend/stats/local_stats.h"
#include "frontend/stats/stat_manager.h"
#include "mods/mod_api.h"
#include "weapons/ballistics/shot.h"

namespace game {
namespace {

// OnAfterFrame multiplies the seed by 0.0299 to time the brain damage pose, so widening this range
// also lengthens that pose beyond its present half minute.
constexpr float kSeedRange = 1000;
constexpr float kAuthoredHeight = 2;  // world units
constexpr Vec2 kHeightInMetres{1.59f, 2};

constexpr float kShotWince = 165;

// Seconds for a level to cross its whole range.
constexpr float kWakingTime = 120;
constexpr float kDeadFaintingTime = 60;
constexpr float kDeadSuffocationTime = 40;
constexpr float kShockTime = 25;
constexpr float kPainTime = 5;

// A full rush of 20 is gone after 40 seconds.
constexpr float kAdrenalineLoss = 0.5f;  // per second
constexpr float kMaxAdrenaline = 20;
// With a fade of 1 a second, a full urge stays above the walking threshold of 0.5 for 3.5 seconds.
constexpr float kMaxWalkingUrge = 4;

/// Internal bleeding in the head above which balance wanders, and by how much.
constexpr float kDizzyBleeding = 0.5f;
constexpr float kDizziness = 0.7f;

// Per physics step, for a damaged brain. A seizure can start only with a twitch.
constexpr float kTwitchChance = 0.01f;
// Rolled only after a twitch, so a seizure starts in 0.01 * 0.05 = 0.0005 of the steps, or about
// one in 2000.
constexpr float kSeizureChance = 0.05f;
constexpr float kTwitchWince = 120;
constexpr float kSeizureWince = 16;

constexpr float kWispChance = 0.02f;

/// Oxygen per second. It comes in short gasps, about one a second.
float BreathingPulse() { return 0.75f * std::pow(std::sin(3 * Time::Now()), 16.f); }

}  // namespace

COMPONENT(PersonBehaviour) {
  type.Saved(FIELDS(Consciousness, ShockLevel, PainLevel, AdrenalineLevel, OxygenLevel,
                    GlobalRigidityMultiplier, OverridePoseIndex, RandomisedSize, CountDeathAsStat,
                    HasAlreadyBeenDeadOnce, Braindead, BrainDamaged, BrainDamagedTime, SeizureTime,
                    DesiredWalkingDirection));
  type.Authored(FIELDS(Poses, DefaultMaterial, LegacyMaterial, GorelessMaterial, BloodExplosionPrefab,
                       BleedingParticlePrefab, PoolableImpactEffect, ImpactEffectShotDamageThreshold,
                       DismembermentClips, BoneBreakClips));
  type.Runtime(FIELDS(Limbs, Head, seed, Heartbeat, AngleOffset));
  type.Runtime(GETTERS(BalanceOffset, AverageHealth, AverageSpeed, AverageFireIntensity, AverageWetness,
                       IsTouchingFloor));
  type.Operations(METHODS(Wince, AddPain));
  type.Receives<msg::AddPain>(&PersonBehaviour::AddPain);
  type.Receives<msg::Shot>(&PersonBehaviour::Shot);
}

// LinkPoses throws if a state has no pose, in which case the limbs are not adopted.
void PersonBehaviour::OnCreate() {
  seed = Random::Value() * kSeedRange;
  AddToDictionary();
  LinkPoses();
  Consciousness = OxygenLevel = 1;
  ChooseMaterial();
  AdoptLimbs();
  if (RandomisedSize) RandomiseSize();
}

// The position in the tree becomes the limb's index, by which the pose dictionaries are laid out,
// so this has to run before any of them is built. If several limbs have a brain, the last one
// becomes the head.
void PersonBehaviour::AdoptLimbs() {
  for (Ref<LimbBehaviour> limb : object->GetComponentsInChildren<LimbBehaviour>()) {
    limb->Person = this;
    limb->IndexInPerson = static_cast<int>(Limbs.size());
    Limbs.push_back(limb);
    if (limb->HasBrain) Head = limb;
  }
}

// Turns metres into world units and divides by the authored height to get a scale: a pick that
// comes to 1.8 world units gives 1.8 / 2 = 0.9 on both axes.
void PersonBehaviour::RandomiseSize() {
  const float scale = Utils::RandomBetween(kHeightInMetres) / Global::MetricMultiplier / kAuthoredHeight;
  object->SetLocalScale({scale, scale});
}

// The order matters: the dictionaries need the indices from AdoptLimbs, and SetPose asks each pose
// for its limbs, which finds none until the dictionary is built.
void PersonBehaviour::OnFirstFrame() {
  AngleOffset = Sign(object->LocalScale().x);
  for (RagdollPose& pose : Poses) pose.BuildAngleDictionary();
  LetLimbsPassThroughEachOther();
  SetPose(Poses.at(0));
}

// Goes through ordered pairs, so three limbs make six requests, each pair once from either side.
void PersonBehaviour::LetLimbsPassThroughEachOther() {
  for (Ref<LimbBehaviour> a : Limbs)
    for (Ref<LimbBehaviour> b : Limbs)
      if (a != b) IgnoreCollisionStackController::RequestIgnoreCollision(a->Collider, b->Collider);
}

void PersonBehaviour::OnDestroy() { RemoveFromDictionary(); }

// Rests on the head alone. Before the limbs are adopted there is no head, and the person reads as
// not alive.
bool PersonBehaviour::IsAlive() const { return Head && Head->IsConsideredAlive(); }

void PersonBehaviour::Wince(float intensity) {
  for (Ref<LimbBehaviour> limb : Limbs) limb->Wince(intensity);
}

void PersonBehaviour::Shot() { Wince(kShotWince); }

// Twitches need a living, damaged brain, but a seizure under way runs down regardless of either,
// wincing at a random strength in each step.
void PersonBehaviour::OnPhysicsStep() {
  if (BrainDamaged && IsAlive() && Random::Value() < kTwitchChance) {
    Wince(kTwitchWince);
    // The test of the time left keeps a twitch during a seizure from restarting it. The upper
    // bound is excluded, so a seizure lasts 2 to 29 seconds.
    if (SeizureTime <= 0 && Random::Value() < kSeizureChance) SeizureTime = Random::RangeInt(2, 30);
  }
  if (SeizureTime > 0) {
    SeizureTime -= Time::kStep;
    Wince(Random::Range(0, kSeizureWince));
  }
}

// Measuring comes first because the airtime depends on the floor contact found there. Deaths are
// counted after the levels, and OnAfterFrame then picks a pose from the results.
void PersonBehaviour::OnFrame() {
  const float seconds = Time::Delta();
  AgeBrainDamage(seconds);
  MeasureLimbs(seconds);
  // Repeated in each frame, so a pump that a poison switches back on stays on only while the head
  // is attached and has enough health.
  if (Head->Health < LimbBehaviour::kLeastLivingHealth || !Head->IsConnectedToRoot())
    for (Ref<LimbBehaviour> limb : Limbs) limb->CirculationBehaviour->IsPump = false;
  MeasureBalance();
  UpdateLevels(seconds);
  CountAirtime(seconds);
  if (CountDeathAsStat) CountDeathOrRevival();

  // At 0 the urge is pushed up by one frame's time and then down again, so it hovers around 0
  // instead of resting there. Compare it with a threshold, not with 0.
  DesiredWalkingDirection += DesiredWalkingDirection > 0 ? -seconds : seconds;
  DesiredWalkingDirection = Clamp(DesiredWalkingDirection, -kMaxWalkingUrge, kMaxWalkingUrge);
}

// The time restarts at 0 for each new damage. With the preference off, the flag is cleared here
// and the time follows in the next frame.
void PersonBehaviour::AgeBrainDamage(float seconds) {
  BrainDamagedTime = BrainDamaged ? BrainDamagedTime + seconds : 0;
  if (!UserPreferenceManager::Current().BrainDamage) BrainDamaged = false;
}

// The pass is stored before the other test, so a pass that finds the person inactive is used up
// too. Since the stored number starts at 0, a first pass numbered 0 would be skipped.
void PersonBehaviour::FrameAfterLimbs(uint32_t pass) {
  if (std::exchange(lastFramePass, pass) != pass && IsActiveAndEnabled())
    Guarded(this, "OnFrame", [this] { OnFrame(); });
}

// Health is averaged over all limbs and the rest over the attached ones: of ten limbs, one at 0
// and nine unhurt give 0.9. The speeds are squared, so limbs at 3 and 5 give (9 + 25) / 2 = 17.
// Max(1, ...) keeps a body without attached limbs from dividing by zero.
void PersonBehaviour::MeasureLimbs(float seconds) {
  const float numbing = Head->CirculationBehaviour->InternalBleedingIntensity * seconds;
  float health = 0, speed = 0, fire = 0, wetness = 0;
  int attached = 0;
  Heartbeat = 0;
  isTouchingFloor = false;

  for (Ref<LimbBehaviour> each : Limbs) {
    LimbBehaviour& limb = *each;
    health += limb.Health / limb.InitialHealth;
    if (!limb.IsConnectedToRoot()) continue;

    const PhysicalBehaviour& body = *limb.PhysicalBehaviour;
    ++attached;
    Heartbeat = Max(Heartbeat, limb.CirculationBehaviour->GetHeartRate());
    isTouchingFloor |= limb.IsOnFloor;
    speed += LengthSquared(body.rigidbody->Velocity());
    fire += body.BurnIntensity;
    wetness += body.Wetness;
    if (numbing > 0) limb.Numbness += numbing;
  }

  averageHealth = health / Max(1, Limbs.size());
  averageSpeed = speed / Max(1, attached);
  averageFireIntensity = fire / Max(1, attached);
  averageWetness = wetness / Max(1, attached);
}

// The x of the head's up vector is 0 when upright and 0.5 at a lean of 30 degrees to the right.
// The sign of the body's scale turns right into forward for a mirrored person. The seed gives each
// dizzy person its own wandering.
void PersonBehaviour::MeasureBalance() {
  Vec2 up = Head->object->Up();
  if (Head->CirculationBehaviour->InternalBleedingIntensity > kDizzyBleeding)
    up = Normalised(up + kDizziness * Utils::GetPerlin2Mapped(Time::Now(), seed));
  balanceOffset = up.x * object->LocalScale().x;
}

// Breathing averages about 0.15 a second, so empty lungs fill in roughly 7 seconds. A living head
// under water neither gains nor loses oxygen here. Clamping comes last and also trims what AddPain
// added without a limit.
void PersonBehaviour::UpdateLevels(float seconds) {
  if (IsAlive()) {
    Consciousness += seconds / kWakingTime;
    if (Head->PhysicalBehaviour->Wetness < LimbBehaviour::kDrowningWetness)
      OxygenLevel += seconds * BreathingPulse();
  } else {
    Consciousness -= seconds / kDeadFaintingTime;
    OxygenLevel -= seconds / kDeadSuffocationTime;
  }
  Consciousness = Clamp01(Consciousness);
  OxygenLevel = Clamp01(OxygenLevel);
  ShockLevel = Clamp01(ShockLevel - seconds / kShockTime);
  PainLevel = Clamp01(PainLevel - seconds / kPainTime);
  AdrenalineLevel = Clamp(AdrenalineLevel - seconds * kAdrenalineLoss, 0, kMaxAdrenaline);
}

// On the floor the total restarts at this frame's time, not at 0. Only a living person can raise
// the record.
void PersonBehaviour::CountAirtime(float seconds) {
  totalAirtime = (isTouchingFloor ? 0 : totalAirtime) + seconds;
  const StatManager::Stat record = StatManager::Stat::RAGDOLL_AIR_TIME;
  if (IsAlive() && totalAirtime > StatManager::GetFloat(record)) StatManager::SetFloat(record, totalAirtime);
}

// The two values differ while the recorded state is still right, for example not dead and alive.
// Once they agree, the state has changed, and flipping it first makes each change count once. The
// flag is flipped nowhere else, and OnAfterFrame chooses the rest pose for the dead by it.
void PersonBehaviour::CountDeathOrRevival() {
  if (dead != IsAlive()) return;
  dead = !dead;
  if (!dead) {
    NonSteamStatManager::Stats().Increment(NonSteamStatManager::EntitiesRevived);
    return;
  }

  ModAPI::InvokeDeath(this, this);
  StatManager::IncrementInteger(StatManager::Stat::BODY_COUNT);
  NonSteamStatManager::Stats().Increment(NonSteamStatManager::BodyCount);
  Global::LastKillTime = Time::SinceSceneLoad();
  // The flag is set only after this test, so the roll, a chance of one in fifty, happens at the
  // first counted death and not after a revival.
  if (Head->IsZombie && !HasAlreadyBeenDeadOnce && Random::Value() < kWispChance)
    Instantiate(Load<Prefab>("Prefabs/Wisp"), Head->object->Position());
  HasAlreadyBeenDeadOnce = true;
}

}  // namespace game
