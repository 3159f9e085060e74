// Temperature and fire.

#include "core/global.h"
#include "core/physical/body_effects.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "core/utils/temperature.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/settings/preferences.h"
#include "world/environment/ambient_temperature_grid.h"
#include "world/environment/fire_loop_sound.h"
#include "world/environment/fire_propagation_map.h"

namespace game {
namespace {

// Rates and chances are per physics step unless they say otherwise.

constexpr float kHeatCapacityPerMass = 0.025f;
// Takes over below a mass of 4 (4 * 0.025 = 0.1), so the capacity of lighter bodies depends on
// their area alone.
constexpr float kMinHeatCapacityPerSize = 0.1f;
constexpr float kAmbientTransfer = 0.0001f;
constexpr float kHeatPerCharge = 0.0008f;
constexpr float kHeatPerSquaredSpeed = 0.0002f;  // times the friction
constexpr float kDefaultFriction = 0.25f;

// Being hotter than the material's threshold
constexpr float kScorchRate = 0.001f;
constexpr float kMaxScorch = 0.2f;
constexpr float kSelfIgnitionChance = 0.0005f;

// Burning
constexpr float kFlameTemperature = 3;  // times the threshold
constexpr float kFlameHeating = 0.01f;
constexpr float kBurnPerDegree = 0.00003f;
constexpr float kColdBurn = 0.0000125f;
constexpr float kNearlyBurntOut = 0.98f;
constexpr float kBurntOut = 0.995f;
constexpr float kDieDownChance = 0.0007f;
constexpr float kColdDieDownChance = 0.005f;
constexpr float kFlameGrowth = 0.1f;   // per second
constexpr float kSpreadChance = 0.3f;  // per second and neighbour
constexpr float kDousingWetness = 0.1f;
constexpr float kFireSoundWeight = 0.5f;

// Charring by charge
constexpr float kCharPerCharge = 0.01f;  // per frame
constexpr float kMaxChargeChar = 0.3f;

// Charring that shows
constexpr float kLeastVisibleCharChange = 0.01f;
const Symbol kBurnProgress("_BurnProgress");

constexpr float kSizzleDifference = 10;  // degrees
constexpr float kSizzleVolume = 0.5f;
constexpr float kSizzleInterval = 1;  // seconds

}  // namespace

// ---- Temperature

float PhysicalBehaviour::GetHeatCapacity() const {
  if (!SimulateTemperature) return 1;
  return ObjectArea * Max(kMinHeatCapacityPerSize, rigidbody->Mass() * kHeatCapacityPerMass);
}

void PhysicalBehaviour::StepTemperature() {
  const PhysicalProperties& material = *Properties;

  const Ref<AmbientTemperatureGridBehaviour> air = AmbientTemperatureGridBehaviour::Instance;
  // Without the grid the body drifts towards AmbientTemperature by a share that shrinks with its
  // heat capacity: at a capacity of 0.5 it closes 0.0001 / 0.5 = 0.02% of the gap each step.
  if (UserPreferenceManager::Current().AmbientTemperatureTransfer && air)
    air->TransferHeat(*this);
  else if (Temperature != AmbientTemperature)
    Temperature = Lerp(Temperature, AmbientTemperature, kAmbientTransfer / GetHeatCapacity());

  if (onFire || Temperature > material.BurningTemperatureThreshold) StepCombustion();

  // The multiplier is a divisor, hence the test for 0. A charge of 100 with a multiplier of 1 adds
  // 0.08 degrees a step.
  if (charge != 0 && material.HeatTransferSpeedMultiplier != 0)
    Temperature += Charge() * kHeatPerCharge / material.HeatTransferSpeedMultiplier;
  Temperature = Max(Temperature, Utils::kAbsoluteZero);
}

void PhysicalBehaviour::HeatByFriction(Vec2 relativeVelocity) {
  const PhysicsMaterial* surface = Properties->PhysicMaterial.Get();
  const float friction = surface ? surface->friction : kDefaultFriction;
  // The heat grows with the square of the speed: at friction 0.25 and relative speed 10 a call
  // adds 0.25 * 0.0002 * 100 = 0.005 degrees. Heat capacity plays no part.
  Temperature += friction * kHeatPerSquaredSpeed * LengthSquared(relativeVelocity);
}

void PhysicalBehaviour::SizzleAgainst(const PhysicalBehaviour& other) {
  if (Properties->SizzleSounds.empty() || !SimulateTemperature || !other.SimulateTemperature) return;
  // This body is the cooler one, and its own threshold decides. As the other must be more than 10
  // degrees hotter, only one of a pair can sizzle.
  if (other.Temperature - Temperature > kSizzleDifference &&
      other.Temperature >= Properties->BurningTemperatureThreshold)
    Sizzle();
}

void PhysicalBehaviour::Sizzle(bool withSound) {
  Effects().PuffSmoke();
  if (!withSound || Properties->SizzleSounds.empty() || sizzleAudioHeat > 0) return;
  PlayClipOnce(Utils::PickRandom(Properties->SizzleSounds), kSizzleVolume);
  sizzleAudioHeat = kSizzleInterval;
}

// ---- Fire

void PhysicalBehaviour::Ignite(bool ignoreFlammability) {
  // CatchFire also answers true for a body already alight, so a repeated call goes on to light a
  // random point again.
  if (!CatchFire(ignoreFlammability) || !LocalFirePropagationMap) return;
  auto& points = LocalFirePropagationMap->Points;
  if (!points.empty()) points[Random::RangeInt(0, static_cast<int>(points.size()))].FireIntensity = 1;
}

void PhysicalBehaviour::Ignite(bool ignoreFlammability, Vec2 position) {
  if (CatchFire(ignoreFlammability) && LocalFirePropagationMap) LocalFirePropagationMap->IgniteAt(position);
}

/// Answers whether it burns now.
bool PhysicalBehaviour::CatchFire(bool ignoreFlammability) {
  // ignoreFlammability skips only the noise test below; static bodies and materials that cannot
  // burn still refuse.
  if (onFire || object->isStatic || !Properties->CanBurn()) return onFire;
  // Noise rather than a roll, so that many attempts at one moment have the chance of one.
  onFire = ignoreFlammability || PerlinNoise(Time::Now() * 100, seed + 235.42f) <= Properties->Flammability;
  return onFire;
}

void PhysicalBehaviour::Extinguish() {
  onFire = false;
  // StepCombustion needs a temperature above the threshold to ignite a body by itself, so without
  // this cap a body just put out could flare up again. BurnIntensity is left for UpdateFire to
  // fade.
  Temperature = Min(Temperature, Properties->BurningTemperatureThreshold);
}

void PhysicalBehaviour::UpdateFire(float seconds) {
  if (charge != 0 && ChargeBurns && BurnProgress < kMaxChargeChar)
    BurnProgress += Time::Scale() * Properties->Burnrate * Charge() * kCharPerCharge;

  // A full rise or fade takes 1 / 0.1 = 10 seconds.
  BurnIntensity = Clamp01(BurnIntensity + (onFire ? kFlameGrowth : -kFlameGrowth) * seconds);
  // For the sprite shaders that char, such as "BurnableSpriteShader".
  if (std::abs(BurnProgress - shownBurnProgress) >= kLeastVisibleCharChange && spriteRenderer) {
    shownBurnProgress = BurnProgress;
    spriteRenderer->values.SetFloat(kBurnProgress, BurnProgress);
  }
  if (!onFire) return;

  // Clears the flag without calling Extinguish, so burning out does not by itself lower the
  // temperature.
  if (BurnProgress >= kBurntOut) onFire = false;
  BurnProgress = Clamp01(BurnProgress);
  if (Wetness > kDousingWetness) {
    Extinguish();
    BurnIntensity = 0;
  }
}

/// For a body that burns, or is hot enough to.
void PhysicalBehaviour::StepCombustion() {
  const PhysicalProperties& material = *Properties;
  const float threshold = material.BurningTemperatureThreshold;
  const bool hasFuel = BurnProgress <= kNearlyBurntOut;

  // With a threshold of 100 the flame is at 300; from 100 and with a multiplier of 1, one step
  // adds 1% of the gap, 2 degrees. A body already hotter is not pulled down to it.
  if (const float flame = threshold * kFlameTemperature; onFire && Temperature < flame)
    Temperature = Lerp(Temperature, flame, TemperatureWhenBurningLerpMultiplier * kFlameHeating);

  if (hasFuel && Temperature > threshold && material.CanBurn()) {
    // Also runs without fire: heat alone chars a body up to about 0.2, which takes 200 steps from
    // 0.
    if (BurnProgress < kMaxScorch) BurnProgress += kScorchRate;
    if (Utils::Chance(kSelfIgnitionChance)) Ignite(true, object->TransformPoint(GetRandomGridPoint()));
  }
  if (!onFire) return;

  const float burnRate = BurningProgressionMultiplier * material.Burnrate;
  if (Temperature >= threshold) {
    // Not tied to hasFuel, so a hot fire can pass 0.98 and reach kBurntOut, while a cold one stops
    // charring there. At 200 degrees above the threshold and a burnRate of 1, a step adds 0.006.
    BurnProgress += burnRate * (Temperature - threshold) * kBurnPerDegree;
  } else {
    if (hasFuel) BurnProgress += burnRate * kColdBurn;
    if (Utils::Chance(kColdDieDownChance)) Extinguish();
  }
}

void PhysicalBehaviour::StepFlames() {
  if (Utils::Chance(kDieDownChance)) Extinguish();
  if (const auto sound = Global::main->FireLoopSoundControllerBehaviour)
    sound->FuzzySetVolumeAt(object->Position(), Clamp01(BurnIntensity), kFireSoundWeight);
}

/// Fire spreads through the air, and charge through water.
void PhysicalBehaviour::AffectSurroundings() {
  const bool chargesWater = IsUnderWater && Charge() > kNoticeableCharge;
  if (!onFire && !chargesWater) return;

  for (Ref<PhysicalBehaviour> neighbour : Global::main->GetPhysicsObjectsNear(*this)) {
    // Raises only submerged neighbours with less charge and takes nothing from this body, so
    // charge in water is levelled upwards.
    if (chargesWater && neighbour->IsUnderWater && Charge() > neighbour->Charge())
      neighbour->charge = Charge();
    // The neighbour must still pass the tests in CatchFire, so a winning roll does not always
    // light it.
    if (onFire && !neighbour->onFire && Utils::Chance(kSpreadChance)) neighbour->Ignite();
  }
}

}  // namespace game
