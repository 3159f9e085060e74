#include <benchmark/benchmark.h>

#include "playtest/playtest.h"

namespace game {
namespace {

constexpr const char* kFloaters[] = {"Crate", "Plank", "Barrel", "Foam block"};
constexpr int kFrames = 300;

/// Props bobbing on the sea, which tests each of their grid points every step. The ratio is that of whole
/// frames to the time inside the solver.
void PropsFloatingAtSea(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    playtest::Playtest game({.start = playtest::Start::Sandbox, .map = "Sea"});
    for (int i = 0; i < 300; ++i) {
      const int row = i / 100;
      game.SpawnItem(kFloaters[i % std::size(kFloaters)], {8 + i % 100 * 2.5f, 4 + row * 2.f});
    }
    game.LookAt({130, 3}, 40);
    game.RunFor(8);
    state.ResumeTiming();
    const playtest::FrameReport report = game.Frames(kFrames);
    state.counters["frame_ms"] = report.milliseconds / kFrames;
    state.counters["ratio"] = report.milliseconds / report.solverMilliseconds;
  }
}
BENCHMARK(PropsFloatingAtSea)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace game
