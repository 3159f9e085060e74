#include <benchmark/benchmark.h>

#include "core/prelude.h"
#include "playtest/playtest.h"

namespace game {
namespace {

constexpr int kHumans = 30;
constexpr int kGrenades = 50;
constexpr float kCrowdWidth = 36;
/// The fuse is two seconds, so these end just before the blasts.
constexpr int kFuseFrames = 118;
constexpr int kMeasuredFrames = 180;

/// The three seconds from fifty grenades going off at once in a crowd, drawing aside.
void GrenadesInACrowd(benchmark::State& state) {
  double worst = 0;
  for (auto _ : state) {
    playtest::Playtest game({.start = playtest::Start::Sandbox});
    game.LookAt({kCrowdWidth / 2, 4}, 12);
    for (int i = 0; i < kHumans; ++i)
      game.SpawnItem("Human", {kCrowdWidth * static_cast<float>(i) / kHumans, 1.1f});
    for (int i = 0; i < kGrenades; ++i)
      game.Activate(game.SpawnItem("Hand grenade", {kCrowdWidth * static_cast<float>(i) / kGrenades, 2.5f}));
    game.Frames(kFuseFrames);

    double total = 0;
    for (int frame = 0; frame < kMeasuredFrames; ++frame) {
      const double milliseconds = game.Frames().milliseconds;
      total += milliseconds;
      worst = Max(worst, milliseconds);
    }
    state.SetIterationTime(total / kMeasuredFrames / 1000);
  }
  state.counters["worst_ms"] = worst;
}
BENCHMARK(GrenadesInACrowd)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
