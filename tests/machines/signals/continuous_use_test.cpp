#include <gtest/gtest.h>

#include "core/physical/physical_behaviour.h"
#include "support/engine_test.h"

namespace game {
namespace {

// While no body is used the clock leaves the counters alone, but a body that arrives with counts of its
// own, as a copy may, still stops being used once nothing counts it any more.
using ContinuousUse = SandboxTest;
TEST_F(ContinuousUse, ABodyArrivingWithCountsWhileAllIsIdleStopsBeingUsed) {
  SpawnItem("Crate", {0, 1});
  Frames(10);
  const auto arrived = SpawnItem("Crate", {3, 1})->GetComponent<PhysicalBehaviour>();
  arrived->ContinuousActivationTracker[0].Value = 2;
  EXPECT_TRUE(arrived->IsBeingUsedContinuously(0));
  Frames(10);
  EXPECT_FALSE(arrived->IsBeingUsedContinuously(0));
}

}  // namespace
}  // namespace game
