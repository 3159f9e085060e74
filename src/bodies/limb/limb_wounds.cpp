// How a limb answers bullets, blades, water and shocks.

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "bodies/skin/skin_material_handler.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/pools/object_pool.h"
#include "core/utils/random.h"
#include "engine/physics/physics.h"
#include "engine/render/particles/particle_system.h"
#include "frontend/settings/preferences.h"
#include "weapons/ballistics/shot.h"

namespace game {
namespace {

constexpr float kVitalHitChance = 0.95f;
constexpr float kLungPunctureChance = 0.1f;

/// Weaker shots bounce off an android, and of stronger ones this share gets through.
constexpr float kAndroidArmour = 40;
constexpr float kAndroidShotShare = 0.2f;
/// The harm that a shot does, for each unit of its damage.
constexpr float kVitalHarm = 7;
constexpr float kFleshHarm = 0.1f;
constexpr float kShotWince = 300;
constexpr float kShotAdrenaline = 0.5f;
constexpr float kShockPerHarm = 0.0025f;
constexpr float kZombieShrugChance = 0.8f;
/// Of a bullet passing through nearly without harm, as all do through a zombie.
constexpr float kLuckyShotChance = 0.01f;
constexpr float kVitalBleeding = 5;

constexpr float kCrushingShotDamage = 149;
/// More bullets than this in one step may take the limb apart.
constexpr int kBearableShotHeat = 5;
constexpr float kShreddingChance = 0.65f;
constexpr float kShotOffChance = 0.2f;

constexpr float kEntryChunkChance = 0.2f;
constexpr float kExitChunkChance = 0.4f;
constexpr float kBurnWithoutChunks = 0.6f;
constexpr float kAcidWithoutChunks = 0.7f;
constexpr float kKillSprayChance = 0.3f;

constexpr float kLeastBloodToSpatter = 0.05f;
constexpr float kSpatterRange = 3;
constexpr float kSpatterSpread = 0.4f;

constexpr float kLeastBloodToStainBlade = 0.2f;
constexpr float kStabWince = 165;
constexpr float kBrainStabPain = 90;
constexpr float kSliceImpact = 15;

constexpr float kHarmlessWaterImpact = 30;
constexpr float kDamagePerWaterImpact = 0.09f;
constexpr float kSkinLossPerWaterImpact = 0.05f;
constexpr float kMaxSkinLossToWater = 0.6f;

constexpr float kStunCharge = 1;
constexpr float kAndroidStunCharge = 10;
constexpr float kStunPain = 150;
constexpr float kLongestStunDelay = 0.8f;  // seconds

bool CoinFlip() { return Random::Value() < 0.5f; }

}  // namespace

bool LimbBehaviour::IsVitalHit(Vec2 point) const {
  // One in twenty hits on a vital part still counts as ordinary. Since the answer is drawn anew at
  // each call, callers ask once per wound and keep the result.
  return IsWorldPointInVitalPart(point) && Random::Value() < kVitalHitChance;
}

void LimbBehaviour::MaybePunctureLungs() {
  if (HasLungs && !IsAndroid && Random::Value() < kLungPunctureChance) LungsPunctured = true;
}

// ---- Bullets

Shot LimbBehaviour::Scaled(game::Shot shot) const {
  // Works on its own copy, so the caller's shot keeps its damage and ExitShot can scale the same
  // shot again. A fragility of 2 and a strength ratio of 4 halve the damage.
  shot.damage *= UserPreferenceManager::Current().FragilityMultiplier / GetMassStrengthRatio();
  return shot;
}

void LimbBehaviour::Shot(const game::Shot& fired) {
  if (ImmuneToDamage) return;
  game::Shot shot = Scaled(fired);
  if (IsAndroid) {
    // Tested after scaling. A weaker shot leaves no trace at all, while one of 100 goes on as 20.
    if (shot.damage < kAndroidArmour) return;
    shot.damage *= kAndroidShotShare;
  } else {
    ++shotHeat;
  }
  MaybePunctureLungs();

  const bool vital = IsVitalHit(shot.point);
  // A scaled damage of 30 becomes a harm of 210 in a vital part and 3 elsewhere. Crushing and skin
  // marks go by shot.damage instead.
  const float harm = shot.damage * (vital ? kVitalHarm : kFleshHarm);
  MaybeThrowChunks(shot, harm, kEntryChunkChance);

  if (IsConnectedToRoot()) {
    Person->AdrenalineLevel += kShotAdrenaline;
    if (!IsAndroid && !IsZombie) FlinchFromShot(shot, harm);
    if (vital && HasBrain && !IsAndroid) {
      // Returning here also skips the dismantling, the damage and the bullet mark below.
      if (IsZombie && Random::Value() < kZombieShrugChance) return;
      // Two separate flips: a quarter of such hits do both, and a quarter do neither.
      if (CoinFlip()) Health = 0;
      if (CoinFlip()) Person->Consciousness = 0;
    }
  }

  MaybeDismantle(shot);
  TakeShotDamage(harm, vital);
  SkinMaterialHandler->AddDamagePoint(DamageType::Bullet, shot.point, Max(shot.damage * 0.1f, 50));
}

void LimbBehaviour::FlinchFromShot(const game::Shot& shot, float harm) {
  PersonBehaviour& person = *Person;
  // A harm of 210 adds at most 0.525.
  person.ShockLevel += harm * Random::Value() * kShockPerHarm;
  person.Wince(kShotWince);
  Numbness = 1;
  // Pain needs a Vitality above 0.9, as the random factor can only lower it.
  if (Random::Value() * Vitality > 0.9f && !IsParalysed()) person.AddPain(Random::Range(0, 2));
  // Harm above 5 makes the person stagger whatever is drawn; a harm of 3 does so about three times
  // in five.
  if (harm > Random::Range(0, 5)) {
    // Staggers away from the shooter.
    const bool fromTheFront = (person.object->LocalScale().x > 0) == (shot.normal.x > 0);
    person.DesiredWalkingDirection += Random::Range(0, fromTheFront ? -2 : 2);
  }
  SendRequired<msg::Shot>(person.object, shot);
}

void LimbBehaviour::MaybeDismantle(const game::Shot& shot) {
  const bool mayCrush = shot.CanCrush && UserPreferenceManager::Current().LimbCrushing;
  const float excess = shot.damage - kCrushingShotDamage;
  // A damage of 249 is 100 in excess, which gives a chance of 0.5. The least excess already gives
  // 0.3, and from 160 on it stays at 0.8.
  bool crushes = mayCrush && excess > 0 && Random::Value() < Clamp(excess * 0.005f, 0.3f, 0.8f);

  // The sixth bullet is the first that can shred, unless the shot crushes anyway. With a joint,
  // 0.65 * 0.2 = 13% of such shots slice the limb off and 52% crush it, if crushing is allowed.
  if (!crushes && shotHeat > kBearableShotHeat && Random::Value() < kShreddingChance) {
    if (HasJoint && Random::Value() < kShotOffChance)
      Slice();
    else
      crushes = mayCrush;
  }
  if (crushes) {
    InterruptAnimation();
    // Shot still damages and marks the limb after this returns, so it has to last until then.
    CrushNextFrame();
  }
}

void LimbBehaviour::TakeShotDamage(float harm, bool vital) {
  if (IsZombie || Random::Value() < kLuckyShotChance) {
    // A factor of 0.01 in place of 2, and neither bleeding nor the cap below.
    Damage(harm * ShotDamageMultiplier * 0.01f);
    return;
  }
  // Not capped, unlike the damage. A vital hit adds 5 on top of its harm, which takes a head past
  // the level at which strokes begin in StepInternalBleeding.
  if (!IsAndroid) CirculationBehaviour->InternalBleedingIntensity += harm + (vital ? kVitalBleeding : 0);
  // However large the harm, one shot asks for no more than half of the initial health.
  Damage(Min(0.5f * InitialHealth, harm * ShotDamageMultiplier * 2));
}

void LimbBehaviour::MaybeThrowChunks(const game::Shot& shot, float damage, float chance) {
  const Preferences& preferences = UserPreferenceManager::Current();
  const PersonBehaviour& person = *Person;
  if (preferences.GorelessMode || !preferences.ChunkyShotParticles || !person.PoolableImpactEffect) return;
  if (PhysicalBehaviour->BurnProgress >= kBurnWithoutChunks ||
      SkinMaterialHandler->AcidProgress() >= kAcidWithoutChunks)
    return;
  // The entry wound passes its harm here and the exit wound the plain shot damage, so the same
  // threshold is met by different measures.
  if (damage <= person.ImpactEffectShotDamageThreshold || Random::Value() >= chance) return;

  if (const Ref<GameObject> chunks = SpawnEffect(person.PoolableImpactEffect, shot.point))
    chunks->SetUp(shot.normal);
}

void LimbBehaviour::ExitShot(const game::Shot& fired) {
  if (ImmuneToDamage) return;
  const game::Shot shot = Scaled(fired);
  // An exit wound deals no damage of its own; Shot has that task. It leaves a larger mark and
  // gives the lungs a second chance to be punctured.
  SkinMaterialHandler->AddDamagePoint(DamageType::Bullet, shot.point, Max(shot.damage * 0.4f, 60));
  MaybeThrowChunks(shot, shot.damage, kExitChunkChance);
  MaybePunctureLungs();
  InterruptAnimation();

  // Rolled at each exit wound of a dead limb until it succeeds once; the flag then keeps the spray
  // from repeating.
  if (!UserPreferenceManager::Current().GorelessMode && !KillShotParticlesEmitted && Health <= 0 &&
      KillShotParticles && Random::Value() < kKillSprayChance) {
    KillShotParticles->object->SetUp(shot.normal);
    KillShotParticles->Play();
    PhysicalBehaviour->PlayClipOnce(Utils::PickRandom(Person->DismembermentClips));
    KillShotParticlesEmitted = true;
  }
  if (!IsAndroid && CirculationBehaviour->GetAmountOfBlood() >= kLeastBloodToSpatter) SpatterBehind(shot);
}

void LimbBehaviour::SpatterBehind(const game::Shot& shot) const {
  // Drawn anew for each splash, which makes two the likeliest number.
  for (int splash = 0; splash < Random::RangeInt(1, 4); ++splash) {
    const Vec2 direction = shot.normal + kSpatterSpread * Random::InsideUnitCircle();
    if (const auto hit = physics::Raycast(shot.point, direction, kSpatterRange))
      Stain(hit->object, hit->point);
  }
}

// ---- Blades

void LimbBehaviour::Stabbed(const Stabbing& stab) {
  // Harm is a share of the health that is left, not a fixed amount. At 80 health and a fragility
  // of 1, a vital stab asks for 80, another one for 40, and a zombie takes a tenth of either.
  if (ImmuneToDamage || !stab.stabber->StabCausesWound) return;
  PersonBehaviour& person = *Person;
  game::CirculationBehaviour& circulation = *CirculationBehaviour;
  if (circulation.GetAmountOfBlood() > kLeastBloodToStainBlade) Stain(stab.stabber->object, stab.point);
  MaybePunctureLungs();

  const bool vital = IsVitalHit(stab.point);
  // A share of a health below zero would heal.
  Damage(Max(Health, 0) * (vital ? 1 : 0.5f) * (IsZombie ? 0.1f : 1) *
         UserPreferenceManager::Current().FragilityMultiplier);
  if (vital && !IsZombie) circulation.InternalBleedingIntensity += Random::Value() * kVitalBleeding;
  Wince(kStabWince);
  if (!IsZombie && IsConnectedToRoot()) person.ShockLevel += Random::Value();
  Numbness = 1;
  person.AdrenalineLevel += 1;

  if (!vital || !HasBrain || (IsZombie && CoinFlip())) return;
  person.AddPain(kBrainStabPain);
  // A second draw on top of the one above, so a stabbed human brain can gain up to 10.
  circulation.InternalBleedingIntensity += Random::Value() * kVitalBleeding;
  Health = 0;
  if (Random::Value() < 0.75f) person.Consciousness = 0;
}

void LimbBehaviour::Slice() {
  if (ImmuneToDamage) return;
  InterruptAnimation();
  Person->AdrenalineLevel += 1;
  const HingeJoint* hinge = Hinge();
  // A limb without a hinge has still had its animation interrupted and the adrenaline raised by
  // now.
  if (!hinge) return;
  RegenerationSpeed = Health = 0;
  // Runs before BreakingThreshold is cleared, and the hinge is not touched afterwards, since the
  // impact may break it.
  ActOnImpact(kSliceImpact, hinge->WorldAnchor());
  BreakingThreshold = 0;
}

// ---- Water and electricity

void LimbBehaviour::WaterImpact(float magnitude) {
  // Fragility counts before the threshold: an impact of 20 at a fragility of 2 becomes 40 and
  // deals 3.6.
  magnitude *= UserPreferenceManager::Current().FragilityMultiplier;
  if (ImmuneToDamage || magnitude <= kHarmlessWaterImpact) return;
  Damage(magnitude * kDamagePerWaterImpact);
  const float skinLoss = SkinMaterialHandler->AcidProgress();
  // Skin that acid or fire has already taken beyond 0.6 is left alone; without this check Min
  // would restore some of it.
  if (!IsAndroid && skinLoss < kMaxSkinLossToWater)
    SkinMaterialHandler->SetAcidProgress(
        Min(skinLoss + magnitude * kSkinLossPerWaterImpact, kMaxSkinLossToWater));
}

void LimbBehaviour::OnEMPHit() {
  if (IsAndroid) Health = 0;
}

void LimbBehaviour::StunImpact() {
  PhysicalBehaviour->SetCharge(PhysicalBehaviour->Charge() + (IsAndroid ? kAndroidStunCharge : kStunCharge));
  // An android feels no pain and does not faint. Its 10 units of charge do the harm, at 0.1 per
  // step in StepSurfaceInjuries.
  if (IsAndroid) return;
  if (FeelsPain()) {
    Person->AddPain(kStunPain);
    InterruptAnimation();
  }
  StartRoutine(PassOutSoon());
}

Routine LimbBehaviour::PassOutSoon() {
  co_await Seconds(Random::Range(0, kLongestStunDelay));
  Numbness = 1;
  // Asked after the wait, so a limb that is cut off in the meantime no longer knocks the person
  // out.
  if (IsConnectedToRoot()) Person->Consciousness = 0;
}

}  // namespace game
