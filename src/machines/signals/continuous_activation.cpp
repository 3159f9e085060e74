#include "machines/signals/continuous_activation.h"

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/reflect/describe.h"
#include "machines/signals/activation_propagation.h"

namespace game {
namespace {

constexpr float kCleanupIntervalSeconds = 1;

template <void (DeltaInt::*Step)()>
void ForEveryCounter() {
  for (Ref<PhysicalBehaviour> body : Global::main->PhysicalObjectsInWorld)
    for (DeltaInt& counter : body->ContinuousActivationTracker) (counter.*Step)();
}

}  // namespace

COMPONENT(ContinuousActivationBehaviour) { type.Runtime(FIELDS(OnContinuousUpdate)); }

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
