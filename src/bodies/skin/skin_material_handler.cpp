/*
 * Keeps a limb's wounds, rot and acid, and passes them to its material as shader values. Impacts,
 * shots and stabs all go through AddDamagePoint, which offers the wound to this limb and its
 * adjacent ones; AddOwnPoint merges it into a nearby entry or appends a new one, and Sync sends
 * the used part of the list to the shader. While there are entries, a fixed-rate cycle fades them
 * and marks where blades come out. Rot and acid share SetProgress, which also tells the limb.
 * Charge, temperature and burns are read from the physical body just before drawing.
 */
#include "bodies/skin/skin_material_handler.h"

#include <algorithm>

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/numbers.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/settings/preferences.h"

namespace game {
namespace {

const Symbol kDamagePoints("_DamagePoints");
const Symbol kDamagePointCount("_DamagePointCount");
const Symbol kDamagePointTimeStamp("_DamagePointTimeStamp");
const Symbol kRottenProgress("_RottenProgress");
const Symbol kAcidProgress("_AcidProgress");
const Symbol kElectrocutionIntensity("_ElectrocutionIntensity");
const Symbol kTemperature("_Temperature");
const Symbol kBurnProgress("_BurnProgress");
const Symbol kSeed("_Seed");

constexpr float kCyclesPerSecond = 16;

// Intensities are capped at 100 and stored at a tenth: 50 is kept as 5, and 150 as 10.
constexpr float kGreatestIntensity = 100;
constexpr float kStoredIntensityScale = 0.1f;
constexpr float kStabIntensity = 8;
/// A wound this faint gives its entry to any new one nearby.
constexpr float kFadedIntensity = 0.01f;
// At or below this a wound stops fading, so it no longer causes a new upload, but it keeps its
// entry in the list.
constexpr float kFaintestFading = 0.001f;
/// What is left of a wound after a second.
constexpr float kBruiseFading = 0.95f;
constexpr float kPunctureFading = 0.995f;
constexpr float kBurnFading = 0.97f;
constexpr int kMostCollidersAtTip = 16;

// The two rates add up: a zombie limb below the health limit rots by 0.022 per second, and is
// wholly rotten after about 45 seconds.
constexpr float kDeadRotRate = 0.002f;  // per second
constexpr float kZombieRotRate = 0.02f;
constexpr float kRottingHealth = 0.05f;
constexpr float kColdestRotting = -50;

/// The shader takes each layer away by these same values.
constexpr float kAcidThroughSkin = 0.62f;
constexpr float kAcidThroughFlesh = 0.85f;
constexpr float kBurnThroughSkin = 0.45f;
constexpr float kBurnThroughFlesh = 0.78f;

constexpr float kVisibleProgress = 0.01f;
constexpr float kFullElectrocutionCharge = 25;

// How near, in the limb's own space, an older wound must lie to take in a new one. A blunt wound
// stored as 10 reaches 1 unit, while a bullet never reaches beyond 0.05. With a radius of 0, only
// the very same spot matches.
float MergeRadius(DamageType type, float storedIntensity) {
  switch (type) {
    case DamageType::Blunt: return storedIntensity * 0.1f;
    case DamageType::Bullet: return Min(storedIntensity, 5) * 0.01f;
    case DamageType::Stab: return storedIntensity * 0.02f;
    case DamageType::Dismemberment: return 0.05f;
    case DamageType::Burn: return 0.015f;
    default: return 0;
  }
}

}  // namespace

ENUM(DamageType, Blunt, Bullet, Stab, Dismemberment, Burn, None);

COMPONENT(SkinMaterialHandler) {
  type.Runtime(FIELDS(renderer, limb));
  type.Authored(
      FIELDS(adjacentLimbs, BluntDamageRegen, GunshotDamageRegen, BurnWoundRegen, TrackWoundAge, ShouldRot));
  type.Saved(FIELDS(ShouldRecolourWhenCold, ShouldGlowWhenHot, MaxGlowTemperature, MinFreezeTemperature,
                    damagePoints, damagePointTimeStamps, currentDamagePointCount, intensityMultiplier));
  type.Saved(PROPERTIES(RottenProgress, AcidProgress));
  type.Receives<msg::Stabbed>(&SkinMaterialHandler::Stabbed);
  type.Receives<msg::OnAfterDeserialise>(&SkinMaterialHandler::OnAfterDeserialise);
  type.Receives<msg::BecameVisible>(&SkinMaterialHandler::OnVisibilityChanged);
  type.Receives<msg::BecameInvisible>(&SkinMaterialHandler::OnVisibilityChanged);
}

void SkinMaterialHandler::OnCreate() {
  renderer = object->GetComponent<SpriteRenderer>();
  limb = object->GetComponent<LimbBehaviour>();
  if (limb->Person && limb->Person->ChosenMaterial()) renderer->material = limb->Person->ChosenMaterial();
  // The list has its full length from the start, and the count tells how much of it is in use, so
  // new wounds are written in place.
  damagePoints.assign(MaxDamagePointCount, DamagePoint::None.ToVector());
  damagePointTimeStamps.assign(MaxDamagePointCount, Time::Now());
  intervalDistributor.SetRateHz(kCyclesPerSecond);
}

void SkinMaterialHandler::OnFirstFrame() {
  renderer->values.SetFloat(kSeed, limb->PhysicalBehaviour->seed);
  // Passing the stored values through their setters tells the limb of rot and acid that were there
  // before the first frame.
  SetRottenProgress(rot.value);
  SetAcidProgress(acid.value);
  OnVisibilityChanged();
  Sync();
}

void SkinMaterialHandler::OnAfterDeserialise() {
  // Saved lists may have another length. Both arrays are brought to full size and the count is
  // clamped, so that taking the first entries up to the count stays within them.
  if (std::ssize(damagePoints) != MaxDamagePointCount)
    damagePoints.assign(MaxDamagePointCount, DamagePoint::None.ToVector());
  damagePointTimeStamps.resize(MaxDamagePointCount, Time::Now());
  currentDamagePointCount = std::clamp(currentDamagePointCount, 0, MaxDamagePointCount);
}

// The look is worked out only while the limb can be seen. OnBeforeDraw compares with what it last
// sent, so changes made out of sight are caught up with on the next draw.
void SkinMaterialHandler::OnVisibilityChanged() { SetTicking(Phase::BeforeDraw, renderer->IsVisible()); }

void SkinMaterialHandler::OnFrame() {
  // Healing and exit wounds move in steps of a sixteenth of a second, as many as the distributor
  // gives for this frame, so neither depends directly on the frame rate.
  const int cycles = intervalDistributor.CalculateCycleCount(Time::Delta());
  for (int cycle = 0; cycle < cycles; ++cycle) {
    // The order of the tests matters: wounds fade only if the preference is on and the limb counts
    // as alive, and the upload follows only if an entry changed.
    if (UserPreferenceManager::Current().AutoHealWounds && limb->IsConsideredAlive() &&
        RegenerateWounds(1 / kCyclesPerSecond))
      Sync();
    MarkExitWounds();
  }
}

void SkinMaterialHandler::OnAfterFrame() {
  const LimbBehaviour& own = *limb;
  const float rate = (own.Health < kRottingHealth ? kDeadRotRate : 0) + (own.IsZombie ? kZombieRotRate : 0);
  if (rate == 0 || !ShouldRot || own.SpeciesIdentity == Species::Android ||
      own.PhysicalBehaviour->Temperature < kColdestRotting)
    return;
  SetRottenProgress(rot.value + rate * Time::Delta());
}

void SkinMaterialHandler::OnBeforeDraw() {
  const PhysicalBehaviour& body = *limb->PhysicalBehaviour;
  const Vec3 condition{body.Charge() / kFullElectrocutionCharge, TemperatureLook(body.Temperature),
                       body.BurnProgress};
  // Most of these values rest for long stretches, so nothing is sent while all three are exactly
  // as last shown.
  if (condition == shownCondition) return;
  shownCondition = condition;
  renderer->values.SetFloat(kElectrocutionIntensity, condition.x);
  renderer->values.SetFloat(kTemperature, condition.y);
  renderer->values.SetFloat(kBurnProgress, condition.z);
}

// Gives 0..1 for heat and -1..0 for cold. Squaring keeps the glow weak until near the maximum:
// with a MaxGlowTemperature of 1000, 500 degrees gives 0.5 and so 0.25. With a
// MinFreezeTemperature of -40, -20 degrees gives -0.5.
float SkinMaterialHandler::TemperatureLook(float degrees) const {
  if (degrees > 0) {
    const float heat = ShouldGlowWhenHot ? Clamp01(degrees / static_cast<float>(MaxGlowTemperature)) : 0;
    return heat * heat;
  }
  if (!ShouldRecolourWhenCold) return 0;
  return Clamp(Utils::MapRange(static_cast<float>(MinFreezeTemperature), 0, -1, 0, degrees), -1, 0);
}

void SkinMaterialHandler::SetRottenProgress(float progress) { SetProgress(rot, kRottenProgress, progress); }

void SkinMaterialHandler::SetAcidProgress(float progress) { SetProgress(acid, kAcidProgress, progress); }

// The exact value is kept and the limb is told every time, but the shader only hears of changes
// above 0.01. The shown value moves only on an upload, so tiny steps add up: rot at 0.002 per
// second reaches the shader about every five seconds.
void SkinMaterialHandler::SetProgress(Progress& progress, Symbol property, float value) {
  progress.value = Clamp01(value);
  if (LimbBehaviour* own = limb.Get()) own->NoteSkinProgress(rot.value, acid.value);
  if (!renderer || std::abs(progress.shown - progress.value) <= kVisibleProgress) return;
  progress.shown = progress.value;
  renderer->values.SetFloat(property, progress.shown);
}

// Acid or burning alone is enough to take a layer away. At an acid progress of 0.7, the skin is
// gone and the flesh still shows.
bool SkinMaterialHandler::IsSkinVisible() const {
  return acid.value < kAcidThroughSkin && limb->PhysicalBehaviour->BurnProgress < kBurnThroughSkin;
}

bool SkinMaterialHandler::IsFleshVisible() const {
  return acid.value < kAcidThroughFlesh && limb->PhysicalBehaviour->BurnProgress < kBurnThroughFlesh;
}

// Refuses zero, negative and not-a-number intensities, and any wound once the list is full, which
// keeps the index used for appending within the array.
bool SkinMaterialHandler::Accepts(float intensity) const {
  return intensity > std::numeric_limits<float>::denorm_min() &&
         currentDamagePointCount < MaxDamagePointCount;
}

void SkinMaterialHandler::AddDamagePoint(DamageType type, Vec2 worldPosition, float intensity) {
  if (!Accepts(intensity)) return;
  // The multiplier is applied once, here. Neighbours get the scaled value through AddOwnPoint,
  // which neither scales it again nor passes it on; calling AddDamagePoint on them would send the
  // wound back and forth between limbs that list each other.
  intensity *= intensityMultiplier;
  AddOwnPoint(type, worldPosition, intensity);
  for (Ref<SkinMaterialHandler> neighbour : adjacentLimbs)
    if (neighbour) neighbour->AddOwnPoint(type, worldPosition, intensity);
}

void SkinMaterialHandler::ImpactDamage(float intensity, Vec2 worldPosition, bool) {
  AddDamagePoint(DamageType::Blunt, worldPosition, intensity);
}

void SkinMaterialHandler::ShotDamage(float intensity, Vec2 worldPosition, bool) {
  AddDamagePoint(DamageType::Bullet, worldPosition, intensity);
}

void SkinMaterialHandler::AddOwnPoint(DamageType type, Vec2 worldPosition, float intensity) {
  if (!Accepts(intensity)) return;
  // Kept in the limb's own space, so the mark moves and turns with the limb.
  const Vec2 position = object->InverseTransformPoint(worldPosition);
  const float stored = Min(intensity, kGreatestIntensity) * kStoredIntensityScale;
  const float radius = MergeRadius(type, stored);

  const std::span used = std::span(damagePoints).first(currentDamagePointCount);
  const auto near = std::find_if(used.begin(), used.end(), [&](Vec4 entry) {
    const DamagePoint old = DamagePoint::FromVector(entry);
    const Vec2 offset = position - Vec2(old.X, old.Y);
    // Only a wound of the same type, or one that has all but faded, takes in the new one. The
    // radius comes from the new wound: a stab of intensity 8 is stored as 0.8 and reaches 0.016.
    // Squared lengths save a root.
    return (old.Type == type || old.Intensity <= kFadedIntensity) && Dot(offset, offset) <= radius * radius;
  });
  // A merged wound stays where it was and keeps the stronger intensity: 3 hit by 5 becomes 5, and
  // 3 hit by 2 stays 3. Repeated hits on one spot therefore use a single entry.
  if (near != used.end()) {
    *near = DamagePoint{near->x, near->y, Max(near->z, stored), type}.ToVector();
  } else {
    damagePoints[currentDamagePointCount] = DamagePoint{position.x, position.y, stored, type}.ToVector();
    damagePointTimeStamps[currentDamagePointCount] = Time::Now();
    ++currentDamagePointCount;
  }
  Sync();
}

bool SkinMaterialHandler::RegenerateWounds(float deltaTime) {
  // Bullet and stab wounds close only on a limb that hardly bleeds and has more than half its
  // initial health.
  const bool puncturesClose = GunshotDamageRegen && limb->CirculationBehaviour->BleedingRate < 1 &&
                              limb->Health > limb->InitialHealth / 2;
  // The constants are what remains after one second, so the power fits them to the step: for a
  // sixteenth of a second, 0.95 becomes about 0.9968, and sixteen such steps give 0.95 again.
  const float bruise = std::pow(kBruiseFading, deltaTime);
  const float puncture = std::pow(kPunctureFading, deltaTime);
  const float burn = std::pow(kBurnFading, deltaTime);

  bool changed = false;
  for (Vec4& entry : damagePoints) {
    if (entry.z <= kFaintestFading) continue;
    const DamageType type = DamagePoint::FromVector(entry).Type;
    if (type == DamageType::Blunt && BluntDamageRegen)
      entry.z *= bruise;
    else if ((type == DamageType::Bullet || type == DamageType::Stab) && puncturesClose)
      entry.z *= puncture;
    else if (type == DamageType::Burn && BurnWoundRegen)
      entry.z *= burn;
    else
      continue;
    changed = true;
  }
  return changed;
}

void SkinMaterialHandler::ClearAllDamage() {
  SetRottenProgress(0);
  SetAcidProgress(0);
  damagePoints.assign(MaxDamagePointCount, DamagePoint::None.ToVector());
  Sync();
}

// Must follow a change to the wound list, as it sets the shader's array and count together and
// decides whether OnFrame runs at all.
void SkinMaterialHandler::Sync() {
  // Nothing fades on an unmarked limb, and a blade that wounds has marked it on its way in.
  SetTicking(Phase::Frame, currentDamagePointCount > 0);
  ShaderValues& values = renderer->values;
  values.SetArray(kDamagePoints, std::span(damagePoints).first(currentDamagePointCount));
  values.SetFloat(kDamagePointCount, static_cast<float>(currentDamagePointCount));
  if (TrackWoundAge)
    values.SetArray(kDamagePointTimeStamp, std::span(damagePointTimeStamps).first(currentDamagePointCount));
}

void SkinMaterialHandler::Stabbed(const Stabbing& stab) {
  if (stab.stabber->StabCausesWound)
    AddDamagePoint(DamageType::Stab, stab.point, stab.stabber->StabWoundSizeMultiplier * kStabIntensity);
}

// Marks the limb where a blade has passed right through it. This runs on every cycle while the
// blade is in, and for a blade at rest the merging in AddOwnPoint finds the earlier mark instead
// of using up new entries.
void SkinMaterialHandler::MarkExitWounds() {
  for (const auto& link : limb->PhysicalBehaviour->victimPenetrations) {
    const Ref<PhysicalBehaviour> blade = link->Stabber;
    if (!link->Active || !blade || !blade->StabCausesWound || blade->isDisintegrated) continue;
    const Vec2 tip = blade->GetSharpEnd(link->Axis);
    const auto atTip = physics::OverlapPoint(tip, QueryFilter().AtMost(kMostCollidersAtTip));
    // If the tip still touches one of this object's colliders, the blade ends inside the limb and
    // there is no exit wound.
    if (std::any_of(atTip.begin(), atTip.end(), [&](Ref<Collider> at) { return at->object == object; }))
      continue;
    // The tip lies outside the limb, so the mark goes to the nearest point of the sprite's bounds.
    AddDamagePoint(DamageType::Stab, renderer->WorldBounds().ClosestPoint(tip),
                   blade->StabWoundSizeMultiplier * kStabIntensity);
  }
}

}  // namespace game
