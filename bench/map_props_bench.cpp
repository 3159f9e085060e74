#include <benchmark/benchmark.h>

#include "playtest/playtest.h"

namespace game {
namespace {

/// Whole drawn frames in the tower at 1280 by 720: the same view of a storey with the bathroom's mirror in
/// it (1) and without (0). The difference is the copy of the picture that the mirror shows.
void TowerFrameWithMirror(benchmark::State& state) {
  playtest::Playtest game({.start = playtest::Start::Sandbox, .map = "Tower"});
  game.LookAt(state.range(0) ? playtest::Vec2{-14, 7.5f} : playtest::Vec2{4, 7.5f}, 4);
  game.RunFor(1);
  game.Frames(1, true);
  for (auto _ : state) game.Frames(1, true);
}
BENCHMARK(TowerFrameWithMirror)
    ->ArgName("mirror")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace game
