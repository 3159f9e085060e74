/*
 * Grows the liquids in a container while it is switched on and below its capacity. A signal either
 * toggles the machine or starts a flush, and each frame then grows the contents and updates the
 * light and the fill. Since growth is a multiple of what is there, an empty machine stays empty.
 */
#include "bodies/liquids/lab/liquid_duplicator.h"

#include "bodies/liquids/containers/liquid_container_controller.h"
#include "bodies/liquids/lab/liquid_flush.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_clip.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "machines/damage/damagable_machinery.h"
#include "machines/signals/activation_propagation.h"

namespace game {
namespace {

constexpr float kNoiseVolume = 0.1f;
// Ten units of charge double the growth: 10 * 0.1 + 1 = 2.
constexpr float kGrowthPerCharge = 0.1f;
/// Growth per second of a kind, as a multiple of its share of the capacity.
constexpr float kGrowthRate = 60;

}  // namespace

COMPONENT(LiquidDuplicatorBehaviour) {
  type.Saved(FIELDS(Activated));
  type.Authored(FIELDS(Capacity, RateMultiplier, PhysicalBehaviour, PeriodicNoise, FlushSound, EnabledLight,
                       LiquidContainer, DamagableMachinery));
  type.Runtime(FIELDS(isBusy));
  type.Operations(METHODS(TryFlush));
  type.Receives<msg::Use>(&LiquidDuplicatorBehaviour::Use);
}

BloodContainer::PressureDirection LiquidDuplicatorBehaviour::Pressure() const {
  return Activated && !IsDestroyed() ? PressureDirection::Push : PressureDirection::None;
}

bool LiquidDuplicatorBehaviour::IsDestroyed() const {
  return DamagableMachinery && DamagableMachinery->Destroyed;
}

void LiquidDuplicatorBehaviour::OnFirstFrame() { AddFlushButton(*this); }

void LiquidDuplicatorBehaviour::Use(const ActivationPropagation& signal) {
  if (!enabled || IsDestroyed()) return;
  // Red is kept for flushing and works whether or not the machine is switched on; any other
  // channel flips the switch.
  if (signal.Channel == ActivationPropagation::Red)
    TryFlush();
  else
    Activated = !Activated;
}

void LiquidDuplicatorBehaviour::TryFlush() {
  // A call during a flush changes nothing, because the new routine sees isBusy set and ends.
  StartRoutine(FlushLiquid(*this, PhysicalBehaviour.Get(), FlushSound, isBusy));
}

void LiquidDuplicatorBehaviour::OnFrame() {
  BloodContainer::OnFrame();
  const float seconds = Time::Delta();
  if (Activated && !IsDestroyed() && TotalLiquidAmount() < Capacity) Duplicate(seconds);
  // Shows the switch, not the growth, so it stays lit when the container is full.
  if (EnabledLight) EnabledLight->enabled = Activated;
  ShowFill(*this, LiquidContainer.Get());
}

void LiquidDuplicatorBehaviour::Duplicate(float seconds) {
  // Counted even without a sound to play. A long frame may span several intervals, and a short one
  // often none.
  const int cycles = fixedInterval.CalculateCycleCount(seconds);
  if (PhysicalBehaviour && PeriodicNoise)
    for (int i = 0; i < cycles; ++i) PhysicalBehaviour->PlayClipOnce(PeriodicNoise, kNoiseVolume);
  const float charge = PhysicalBehaviour ? PhysicalBehaviour->Charge() : 0;
  // With the default capacity, no charge and a frame of 0.01 s this is 0.01 * 60 / 1.7857 = 0.336,
  // so a liquid at 0.1 is given 0.0336 more. One rate serves all the liquids, which keeps their
  // proportions.
  const float rate = seconds * RateMultiplier * (charge * kGrowthPerCharge + 1) * kGrowthRate / Capacity;
  for (const Entry& entry : Entries(LiquidDistribution())) AddLiquid(entry.liquid, rate * entry.amount.Raw());
}

}  // namespace game
