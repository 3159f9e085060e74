#include "machines/signals/continuous_activation.h"

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/reflect/describe.h"
#include "machines/signals/activation_propagation.h"

namespace game {
namespace {

constexpr float kCleanupIntervalSeconds = 1;

}  // namespace

COMPONENT(ContinuousActivationBehaviour) { type.Runtime(FIELDS(OnContinuousUpdate)); }

// Both steps leave a counter that is all 0 as it is. Bodies arrive at the end of the list, and a copy may
// bring the counts of its original.
template <void (DeltaInt::*Step)()>
void ContinuousActivationBehaviour::ForEveryCounter() {
  const std::vector<Ref<PhysicalBehaviour>>& bodies = Global::main->PhysicalObjectsInWorld;
  const Ref<PhysicalBehaviour> newest = bodies.empty() ? nullptr : bodies.back();
  if (countersIdle && newest == newestBody) return;
  bool idle = true;
  for (Ref<PhysicalBehaviour> body : bodies)
    for (DeltaInt& counter : body->ContinuousActivationTracker) {
      (counter.*Step)();
      idle &= counter.Value == 0 && counter.PreviousValue == 0 && counter.PreviousValueFixed == 0;
    }
  countersIdle = idle;
  newestBody = newest;
}

void ContinuousActivationBehaviour::OnAfterFrame() {
  ForEveryCounter<&DeltaInt::UpdatePreviousValue>();

  processing = true;
  for (int due = activationSignalProcessor.CalculateCycleCount(Time::Delta()); due > 0; --due) RunCycle();
  processing = false;

  cleanupTimer += Time::Delta();
  if (cleanupTimer > kCleanupIntervalSeconds) {
    cleanupTimer = 0;
    ActivationPropagation::Sweep();
  }
}

void ContinuousActivationBehaviour::RunCycle() {
  OnContinuousUpdate(DeltaTime);
  // Every other cycle, so that a signal which arrives one cycle late leaves no gap.
  if (oscillation++ % 2 == 0) ForEveryCounter<&DeltaInt::Check>();
}

}  // namespace game
