/*
 * Tests small helpers apart from the game's items: geometry, text, digests, web tasks, step
 * counting, object pools and signals. The plain tests call functions directly, while the web, pool
 * and signal tests run on the engine fixture. Those last ones are sequences, in which each check
 * depends on the calls before it.
 */
#include <gmock/gmock.h>

#include <future>

#include "core/fixed_interval_distributor.h"
#include "core/pools/object_pool.h"
#include "core/pools/poolable_helpers.h"
#include "core/utils/digests.h"
#include "core/utils/geometry.h"
#include "core/utils/text.h"
#include "core/utils/web.h"
#include "machines/signals/activation_propagation.h"
#include "support/engine_test.h"

namespace game {
namespace {

using testing::ElementsAre;

TEST(Utils, TheHullOfALatticeIsItsCorners) {
  std::vector<Vec2> points;
  for (float y : {1, 0, 3, 2})
    for (float x : {2, 0, 1}) points.push_back({x, y});
  std::vector<Vec2> hull;
  // Twelve points go in and four corners come out, with the first repeated at the end to close the
  // outline, hence 5. Points along the edges are dropped.
  EXPECT_EQ(Utils::ComputeConvexHull(points, hull), 5);
  EXPECT_THAT(hull, ElementsAre(Vec2(2, 3), Vec2(0, 3), Vec2(0, 0), Vec2(2, 0), Vec2(2, 3)));
  EXPECT_EQ(Utils::ComputeConvexHull({}, hull), 0);
}

TEST(Utils, EscapedTextCannotCloseItsOwnEscape) {
  // Taking out the inner NOPARSE joins its surroundings into a new noparse, so one pass is not
  // enough.
  EXPECT_EQ(Utils::EscapeRichText("a</noNOPARSEparse><b>"), "<noparse>a</><b></noparse>");
  EXPECT_EQ(Utils::EscapeRichText(" \t"), "");
}

// 1.6 s hold six intervals of 0.25 s: four are paid at once and two on the next call, with 0.1 s
// left over. Adding 0.1 gives 0.2, too little; another 0.1 gives 0.3, one more step.
TEST(FixedIntervalDistributor, PaysOutWhatItsCapHeldBack) {
  FixedIntervalDistributor steps{.IntervalSeconds = 0.25f, .MaxCycles = 4};
  EXPECT_EQ(steps.CalculateCycleCount(1.6f), 4);
  EXPECT_EQ(steps.CalculateCycleCount(0), 2);
  EXPECT_EQ(steps.CalculateCycleCount(0.1f), 0);
  EXPECT_EQ(steps.CalculateCycleCount(0.1f), 1);
}

TEST(Utils, DigestsReadWhatIsNotAsciiAsQuestionMarks) {
  EXPECT_EQ(Utils::GetMD5AsString("abc"), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(Utils::GetMD5("aé"), Utils::GetMD5("a?"));
}

using WebTest = EngineTest;

TEST_F(WebTest, FailuresReachTheCallerThroughTheTask) {
  std::promise<void> release;
  // The handler echoes the address as the body, so each address below also picks the reply: "true"
  // parses as a bool and "<html>" does not.
  http::StandIn() = [released = release.get_future().share()](const http::Request& request) {
    if (request.url == "slow") released.wait();
    return http::Response{request.url == "missing" ? 404 : 200, request.url};
  };
  EXPECT_TRUE(Utils::TaskTimeout(Utils::HttpGet<bool>("true"), 60).Get());
  EXPECT_ANY_THROW(Utils::HttpGet<bool>("<html>").Get());
  // A download turns a 404 into an exception, whereas a post hands the status back to the caller.
  EXPECT_ANY_THROW(Utils::HttpDownload("missing").Get());
  EXPECT_EQ(Utils::HttpPost("missing", "").Get().status, 404);
  EXPECT_THAT([] { Utils::TaskTimeout(Utils::HttpDownload("slow"), 0).Get(); },
              testing::ThrowsMessage<std::runtime_error>("The operation has timed out."));
  // Comes last, because "slow" must still be waiting when its timeout is checked; without it that
  // request would never finish.
  release.set_value();
}

using PoolTest = EngineTest;

// With a pool of one, a second spawn gives nothing while the first is out. Once back, the same
// object is reused with a new position and its scale reset from 3 to 1.
TEST_F(PoolTest, ReusesInstancesUpToItsLimitAndEmptiesWhenIdle) {
  const Ref<GameObject> original = CreateObject("Spark");
  original->SetTag("Poolable");
  original->AddComponent<PoolableSizeHelper>();
  original->AddComponent<ReturnToPoolAfterTime>()->Life = 0.1f;
  const Asset<Prefab> spark = Prefab::CopyOf(*original);
  const Ref<PoolGenerator> pools = CreateObject("Pools")->AddComponent<PoolGenerator>();
  pools->PoolSize = 1;
  pools->PoolInactivityThreshold = 1;

  const Ref<GameObject> first = SpawnEffect(spark, {1, 0});
  first->SetLocalScale({3, 3});
  EXPECT_FALSE(SpawnEffect(spark, {}));
  RunFor(0.2f);
  EXPECT_FALSE(first->IsActive());
  EXPECT_EQ(SpawnEffect(spark, {2, 0}), first);
  EXPECT_EQ(first->Position(), Vec2(2, 0));
  EXPECT_EQ(first->LocalScale(), Vec2(1, 1));
  // Back in the pool after 0.1 s and idle for 1 s more, the object is due to go at 1.1 s.
  RunFor(1.2f);
  EXPECT_FALSE(first);

  // The original was not made by this pool, so returning it must be refused with an error.
  pools->GetFor(spark)->Return(original);
  ExpectLoggedError("Invalid object being returned to the pool");
}

using SignalTest = EngineTest;

TEST_F(SignalTest, TheSweepSparesWhatWasUsedOrIsHeld) {
  const Ref<GameObject> source = CreateObject("Source");
  const Ref<GameObject> relay = CreateObject("Relay");
  ActivationPropagation& signal = ActivationPropagation::FromSource(source, ActivationPropagation::Blue);
  ActivationPropagation::Plain();
  ActivationPropagation::Sweep();
  // Adding the relay makes a separate signal and leaves the one it came from unchanged.
  auto held = signal.Branch(relay).Hold();
  EXPECT_FALSE(signal.Contains(relay));

  ActivationPropagation::Sweep();
  // The plain signal has gone. The blue one was branched from since the last sweep and its branch
  // is held, so those two remain.
  EXPECT_EQ(ActivationPropagation::CurrentlyActiveSignals(), 2);
  // The blue signal was not used again and ends here, so the reference to it must not be read
  // after this.
  ActivationPropagation::Sweep();
  EXPECT_EQ(ActivationPropagation::CurrentlyActiveSignals(), 1);
  EXPECT_TRUE(held->Contains(source) && held->Contains(relay));
  EXPECT_EQ(held->TraversedCount, 2);
  EXPECT_EQ(held->Channel, ActivationPropagation::Blue);
  held.reset();
  ActivationPropagation::Sweep();
  EXPECT_EQ(ActivationPropagation::CurrentlyActiveSignals(), 0);
}

}  // namespace
}  // namespace game
