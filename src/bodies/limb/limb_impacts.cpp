// What contacts do to a limb: blows, burns, grazes and crushing.

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "bodies/skin/skin_material_handler.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/contacts.h"
#include "engine/physics/physics.h"
#include "frontend/settings/preferences.h"

namespace game {
namespace {

/// The shares of a contact's impulse that count as impact.
constexpr float kImpactShare = 0.8f;
// Applied on top of kImpactShare, so an android takes 0.8 * 0.1 = 0.08 of the impulse.
constexpr float kAndroidImpactShare = 0.1f;

constexpr float kConcussingImpact = 0.6f;
constexpr float kConcussionChance = 0.2f;
constexpr float kBruisingImpact = 2;
/// A limb with less than this share of its health bleeds from any bruising impact.
constexpr float kStainingImpact = 3;
constexpr float kStainingHealth = 0.2f;
constexpr float kLeastBloodToStain = 0.2f;

/// An impact travels through this many joints, keeping this share at each.
constexpr int kMaxImpactHops = 8;
constexpr float kImpactTransmission = 0.9f;

constexpr float kBreakChance = 0.8f;
// The cube makes hard blows far worse than soft ones: an impact of 2 does 22.4 damage and one of 4
// does 179.2, before the limb's own multiplier.
constexpr float kDamagePerCubedImpact = 2.8f;
constexpr float kBrainDamagingImpact = 4;
constexpr float kBrainDamageChance = 0.009f;
constexpr float kBruisePerImpact = 4;
constexpr float kStunningJolt = 1;
constexpr float kShockingJolt = 0.2f;
constexpr float kShockPerJolt = 0.04f;

// Degrees Celsius, of what is touched.
constexpr float kScaldingTemperature = 70;
constexpr float kCauterisingTemperature = 100;
constexpr float kDegreesPerDamage = 140;
constexpr float kBurnPerDegree = 0.01f;
constexpr float kScaldWince = 150;

constexpr float kGrazeDamage = 1;
constexpr float kGrazeWound = 2;
// Keeps a limb with a low BreakingThreshold from being crushed by light loads.
constexpr float kLeastCrushingImpulse = 10;

/// With fewer iterations the solver builds up less of an impulse, so less has to do.
float CrushingShareForSolver() { return LerpUnclamped(0.2f, 1, physics::Iterations() / 16.f); }

}  // namespace

// Turns the impulse of a new contact into one impact figure, which a heavier limb divides down,
// and spreads it through the body. The collision must hold at least one contact.
void LimbBehaviour::OnCollisionEnter2D(const Collision& collision) {
  const ContactPoint& contact = collision.contacts.front();
  float impact = Utils::GetAverageImpulseRemoveOutliers(collision.contacts) / GetMassStrengthRatio() *
                 UserPreferenceManager::Current().FragilityMultiplier * kImpactShare;
  // Burning depends on temperature and not on force, so it is settled before the impact is tested
  // and even a light touch scalds.
  if (IsAndroid)
    impact *= kAndroidImpactShare;
  else
    BurnOnContact(collision, contact.point);
  // An infinite or undefined impact would otherwise reach the damage and the bleeding and stay in
  // them.
  if (!std::isfinite(impact)) return;

  // Stands before the bruising test because a blow of 1, too weak to bruise, may still make the
  // head bleed inside.
  if (impact > kConcussingImpact && HasBrain && Random::Value() < kConcussionChance)
    CirculationBehaviour->InternalBleedingIntensity += impact;
  if (impact < kBruisingImpact) return;

  ++BruiseCount;
  PropagateImpact(impact, contact.normal, contact.point, 0, this);
  if (!IsAndroid && CirculationBehaviour->GetAmountOfBlood() >= kLeastBloodToStain &&
      (impact >= kStainingImpact || Health <= kStainingHealth * InitialHealth))
    Stain(collision.object, contact.point);
}

// Damage and wound both grow with the heat: something at 140 degrees does 1 damage and leaves a
// burn of 1.4, something at 70 half of each.
void LimbBehaviour::BurnOnContact(const Collision& collision, Vec2 point) {
  const Ref<game::PhysicalBehaviour> other = PhysicalBehaviour::Of(collision.object);
  if (!other || !other->SimulateTemperature || other->Temperature < kScaldingTemperature) return;

  Damage(other->Temperature / kDegreesPerDamage);
  SkinMaterialHandler->AddDamagePoint(DamageType::Burn, point, other->Temperature * kBurnPerDegree);
  if (FeelsPain()) Person->AddPain(1);
  Wince(kScaldWince);
  if (other->Temperature >= kCauterisingTemperature) CirculationBehaviour->HealBleeding();
}

// Walks outwards through the connected limbs, each acting on its share before passing it on. The
// origin only stops the impact from going straight back; the hop count is what ends the walk if
// the limbs form a ring.
void LimbBehaviour::PropagateImpact(float impulse, Vec2 direction, Vec2 point, int iteration,
                                    const LimbBehaviour* origin) {
  ActOnImpact(impulse, point);
  if (iteration >= kMaxImpactHops) return;
  for (Ref<LimbBehaviour> neighbour : ConnectedLimbs) {
    if (!neighbour || neighbour == origin) continue;
    // The cosine between the contact normal and the line from the neighbour to this limb. At 0.5,
    // an impact of 10 arrives as 0.5 * 10 * 0.9 = 4.5; a neighbour at a right angle or on the
    // other side gets nothing.
    const float alignment = Dot(direction, Normalised(object->Position() - neighbour->object->Position()));
    if (alignment > 0)
      neighbour->PropagateImpact(alignment * impulse * kImpactTransmission, direction, point, iteration + 1,
                                 this);
  }
}

void LimbBehaviour::ActOnImpact(float impulse, Vec2 point) {
  if (ImmuneToDamage) return;
  PersonBehaviour& person = *Person;

  // The impact needed to break the bone. It also sets the scale for internal bleeding below.
  const float toughness = BreakingThreshold * GetMassStrengthRatio() / ImpactDamageMultiplier;
  if (impulse > toughness && Random::Value() < kBreakChance) BreakBone();
  const float frailty = Max(Vitality, 1);
  // A vital limb bleeds sooner and more often. With a Vitality of 1 it takes half the toughness
  // and a 20% chance; with 2, a quarter of it and 60%. One impact adds at most 1.
  if (impulse > toughness * 0.5f / frailty && Random::Value() > 0.8f / frailty)
    CirculationBehaviour->InternalBleedingIntensity += Clamp01(frailty * impulse);

  if (!IsAndroid) {
    // Brain damage takes the place of the ordinary damage of this blow; every other outcome falls
    // through to the cubed damage.
    if (HasBrain && UserPreferenceManager::Current().BrainDamage && impulse > kBrainDamagingImpact &&
        Random::Value() < kBrainDamageChance)
      person.BrainDamaged = true;
    else
      Damage(impulse * impulse * impulse * kDamagePerCubedImpact * ImpactDamageMultiplier);
  }
  SkinMaterialHandler->AddDamagePoint(DamageType::Blunt, point, impulse * kBruisePerImpact);

  // For a Vitality of 1 and an impulse of 4 the jolt is 2, enough to dim consciousness half of the
  // time and to add 0.08 shock.
  const float jolt = (Vitality + 1) * impulse * 0.25f;
  if (jolt > kStunningJolt && HasBrain && !IsAndroid && !person.BrainDamaged && Random::Value() < 0.5f)
    person.Consciousness *= Random::Range(0, 0.8f);
  if (jolt > kShockingJolt && IsConnectedToRoot() && !IsZombie) person.ShockLevel += jolt * kShockPerJolt;
}

// Runs for as long as a contact lasts, so grazing damage builds up with time, unlike the single
// blow of OnCollisionEnter2D.
void LimbBehaviour::OnCollisionStay2D(const Collision& collision) {
  if (IsAndroid) return;
  const Preferences& preferences = UserPreferenceManager::Current();
  const float fragility = preferences.FragilityMultiplier / GetMassStrengthRatio();

  // Both sides are squared speeds, which spares a square root.
  if (LengthSquared(collision.relativeVelocity) * fragility > FrictionBurnWoundMinSpeedSqrd) {
    Damage(kGrazeDamage);
    SkinMaterialHandler->AddDamagePoint(DamageType::Burn,
                                        Utils::GetFirstValidContact(collision.contacts).point, kGrazeWound);
  }

  if (!preferences.LimbCrushing) return;
  const float load = Utils::GetMinImpulse(collision.contacts);
  // With 8 solver iterations the share is 0.6, so a limb with a threshold of 5 is held to the
  // least of 10 and gives way at a scaled load of 6. A load of kLargestFloat or above is no real
  // one and is passed over.
  if (load < kLargestFloat && load * preferences.CrushForceMultiplier * fragility >=
                                  Max(BreakingThreshold, kLeastCrushingImpulse) * CrushingShareForSolver()) {
    // The stain is left first, while the limb is still whole.
    Stain(collision.object, object->Position());
    Crush();
  }
}

}  // namespace game
