/*
 * Applies the pink agents' changes to a limb when the liquid reaches it. Each entry hook first
 * turns androids away, then rolls its dice and writes straight into the limb, its circulation, its
 * skin or its physical body. Nothing records the earlier values, so a further dose builds on the
 * result of the last. The combustion agent also acts on each update, for as long as a limb holds
 * it.
 */
#include "bodies/liquids/kinds/pink_agents.h"

#include <cmath>

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/skin/skin_material_handler.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/physics/rigidbody.h"
#include "weapons/explosions/explosion_creator.h"
#include "world/environment/water.h"

namespace game {
namespace {

/// The distortion poison stretches either axis by at most this much, either way.
constexpr float kLeastStretch = 0.952381f;
// The least stretch is 1 / 1.05, so the strongest shrink exactly undoes the strongest growth.
constexpr float kMostStretch = 1.05f;
constexpr float kCombustionHeat = 10;  // degrees Celsius per second

// Thresholds that a roll from 0 to 1 must exceed, so a higher number makes the event rarer:
// crushing happens in 50% of cases, slicing in 20%, ignition in 5% and a large blast in 10%.
constexpr float kCrushChance = 0.5f;
constexpr float kSliceChance = 0.8f;
constexpr float kIgnitionChance = 0.95f;
constexpr float kLargeBlastChance = 0.9f;

/// -1 to 1, both ends included.
float Swing() { return Random::Range(-1, 1); }
/// 0 to 1, both ends included.
float Share() { return Random::Value(); }
// A fair coin, but for an exact zero, which counts as tails.
bool Heads() { return Swing() > 0; }

bool Affects(const LimbBehaviour& limb) { return limb.SpeciesIdentity != Species::Android; }

}  // namespace

BUILT_IN_LIQUID(PinkDormantLiquid);
BUILT_IN_LIQUID(VestibularPoison);
BUILT_IN_LIQUID(MusclePoison);
BUILT_IN_LIQUID(NumbingPoison);
BUILT_IN_LIQUID(ReflectionPoison);
BUILT_IN_LIQUID(TransparencyPoison);
BUILT_IN_LIQUID(MassManipulationPoison);
BUILT_IN_LIQUID(ExplosionPoison);
BUILT_IN_LIQUID(CrushingPoison);
BUILT_IN_LIQUID(DurabilitySerum);
BUILT_IN_LIQUID(RegenerationSerum);
BUILT_IN_LIQUID(SizeManipulationPoison);
BUILT_IN_LIQUID(CirculationPoison);
BUILT_IN_LIQUID(CombustionAgent);
BUILT_IN_LIQUID(MuscleEnhancementSerum);
BUILT_IN_LIQUID(TissueDeconstructionAgent);

void VestibularPoison::OnEnterLimb(LimbBehaviour& limb) const {
  if (!Affects(limb)) return;
  limb.BalanceMuscleMovement += Swing();
  // Each coin flips the present setting instead of choosing a new one, so a second dose may
  // restore what the first changed.
  if (Heads()) limb.DoBalanceJerk = !limb.DoBalanceJerk;
  if (Heads()) limb.DoStumble = !limb.DoStumble;
  // Share is never negative, so this can only add bleeding, unlike the balance shift above.
  if (limb.HasBrain) limb.CirculationBehaviour->InternalBleedingIntensity += Share();
}

void MusclePoison::OnEnterLimb(LimbBehaviour& limb) const {
  // A shift of at most 1 either way, so the agent may strengthen the limb as well as weaken it.
  if (Affects(limb)) limb.BloodMuscleStrengthRatio += Swing();
}

void NumbingPoison::OnEnterLimb(LimbBehaviour& limb) const {
  if (Affects(limb)) limb.Numbness += Swing();
}

void ReflectionPoison::OnEnterLimb(LimbBehaviour& limb) const {
  if (Affects(limb)) limb.PhysicalBehaviour->ReflectsLasers = true;
}

void TransparencyPoison::OnEnterLimb(LimbBehaviour& limb) const {
  if (Affects(limb)) limb.PhysicalBehaviour->AbsorbsLasers = false;
}

void MassManipulationPoison::OnEnterLimb(LimbBehaviour& limb) const {
  if (!Affects(limb)) return;
  Rigidbody& body = *limb.PhysicalBehaviour->rigidbody;
  // About half of the rolls are negative and land on the floor: a mass of 1 becomes 0.5 on a roll
  // of 0.5, but 0.02 on -0.3. Without the floor the solver would be handed a negative mass.
  body.SetMass(Max(body.Mass() * Swing(), kLeastPoisonedLimbMass));
  // Gravity has no floor: a negative roll turns its sign, so a limb that used to fall is pulled
  // upwards. The pull never grows stronger than it was.
  body.SetGravityScale(body.GravityScale() * Swing());
}

void ExplosionPoison::OnEnterLimb(LimbBehaviour& limb) const {
  if (!Affects(limb)) return;
  const Vec2 position = limb.object->Position();
  ExplosionCreator::ExplosionParameters blast{
      .FragmentationRayCount = 32,
      .Position = position,
      .Range = 9,
      .FragmentForce = 25,
      .CreateParticlesAndSound = true,
      .EffectSize = ExplosionCreator::LargeOrMedium(Share() > kLargeBlastChance),
  };
  // Rolled afresh for each blast, so one may hardly dismember while the next almost surely does.
  blast.DismemberChance = Share();
  ExplosionCreator::CreateExplosionWithWater(WaterBehaviour::IsPointUnderWater(position), blast);
}

void CrushingPoison::OnEnterLimb(LimbBehaviour& limb) const {
  if (Affects(limb) && Share() > kCrushChance) limb.Crush();
}

void DurabilitySerum::OnEnterLimb(LimbBehaviour& limb) const {
  if (!Affects(limb)) return;
  // The order matters, because health grows by the raised value. With an initial health of 100 and
  // a roll of 0.6, that becomes 103, and a health of 40 becomes 143.
  limb.InitialHealth += Share() * 5;
  limb.Health += limb.InitialHealth;
}

void RegenerationSerum::OnEnterLimb(LimbBehaviour& limb) const {
  if (Affects(limb)) limb.RegenerationSpeed += 1;
}

void SizeManipulationPoison::OnEnterLimb(LimbBehaviour& limb) const {
  if (!Affects(limb)) return;
  // The collider and the joints follow the new scale (the engine rebuilds them).
  const Vec2 scale = limb.object->LocalScale();
  // Separate rolls let a limb grow wider and shorter at once. Doses multiply: two of the greatest
  // give 1.05 * 1.05 = 1.1025.
  const float width = Random::Range(kLeastStretch, kMostStretch);
  const float height = Random::Range(kLeastStretch, kMostStretch);
  limb.object->SetLocalScale({scale.x * width, scale.y * height});
}

// The rolls are independent, so a single dose may improve one trait and worsen another.
void CirculationPoison::OnEnterLimb(LimbBehaviour& limb) const {
  if (!Affects(limb)) return;
  CirculationBehaviour& circulation = *limb.CirculationBehaviour;
  SkinMaterialHandler& skin = *limb.SkinMaterialHandler;
  // The absolute value keeps the sign of the rate; the factor is at most 1, so bleeding slows or
  // stays as it is.
  circulation.BleedingRate *= std::abs(Swing());
  circulation.BloodLossRateMultiplier += Swing() * 0.2f;
  if (Heads()) circulation.IsPump = !circulation.IsPump;
  if (Heads()) circulation.WasInitiallyPumping = !circulation.WasInitiallyPumping;
  // A whole factor that may be 0, which stops the internal bleeding. Where there is none yet, the
  // product stays 0.
  circulation.InternalBleedingIntensity *= static_cast<float>(Random::RangeInt(0, 8));
  limb.Vitality *= Swing() * 8;
  limb.ImpactPainMultiplier *= Swing() * 8;
  // Moves the progress by at most 0.05 either way from where it stands.
  skin.SetAcidProgress(skin.AcidProgress() + Swing() * 0.05f);
  skin.intensityMultiplier += Swing() * 0.5f;
  skin.SetRottenProgress(skin.RottenProgress() + Swing() * 0.05f);
  if (Share() > 0.5f) limb.HasLungs = !limb.HasLungs;
  if (Share() > 0.5f) limb.LungsPunctured = !limb.LungsPunctured;
}

void CombustionAgent::OnEnterLimb(LimbBehaviour& limb) const {
  if (Affects(limb) && Share() > kIgnitionChance) limb.PhysicalBehaviour->Ignite(true);
}

void CombustionAgent::OnUpdate(BloodContainer& container) const {
  LimbBehaviour* limb = container.OwningLimb();
  // There is no ceiling here: ten updates add 100 degrees, unless something else cools the limb. A
  // holder that is not a limb is not heated.
  if (limb && Affects(*limb)) limb->PhysicalBehaviour->Temperature += kCombustionHeat;
}

// None of these rolls is negative, so further doses can only add to the limb or leave it as it
// was.
void MuscleEnhancementSerum::OnEnterLimb(LimbBehaviour& limb) const {
  if (!Affects(limb)) return;
  limb.BreakingThreshold += Share();
  limb.BaseStrength += static_cast<float>(Random::RangeInt(0, 8));
  limb.RegenerationSpeed += Random::Range(0, 0.5f);
}

void TissueDeconstructionAgent::OnEnterLimb(LimbBehaviour& limb) const {
  if (Affects(limb) && Share() > kSliceChance) limb.Slice();
}

}  // namespace game
