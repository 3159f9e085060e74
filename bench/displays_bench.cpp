#include <benchmark/benchmark.h>

#include "machines/displays/obstruction_emitter.h"
#include "machines/displays/television.h"
#include "playtest/playtest.h"

namespace game {
namespace {

/// What switched-on devices add to a frame outside the solver, without drawing: `emitters` barrier beams that
/// cast at every physics step, and `televisions` sets that play. Half the beams reach a plank that rocks on
/// them, so that their walls are rebuilt now and then; the rest reach nothing.
void DisplaysAtWork(benchmark::State& state) {
  constexpr int kFrames = 300;
  const int emitters = static_cast<int>(state.range(0)), televisions = static_cast<int>(state.range(1));
  playtest::Playtest game({.start = playtest::Start::Sandbox});
  game.LookAt({0, 5}, 40);
  std::vector<Ref<GameObject>> devices;
  float x = -300;
  for (int i = 0; i < emitters; ++i) {
    devices.push_back(game.SpawnItem("Barrier beam emitter", {x += 2, 0.6f}));
    if (i % 2 == 0) game.SpawnItem("Plank", {x, 4});
  }
  for (int i = 0; i < televisions; ++i) devices.push_back(game.SpawnItem("Television", {x += 2, 0.8f}));
  const auto measure = [&] {
    game.RunFor(2);
    const playtest::FrameReport report = game.Frames(kFrames);
    return (report.milliseconds - report.solverMilliseconds) / kFrames;
  };
  const float restMilliseconds = measure();
  for (const Ref<GameObject>& device : devices) game.Activate(device);
  const float milliseconds = measure();
  for (auto _ : state) game.Frames();
  state.counters["devices_ms"] = milliseconds - restMilliseconds;
  state.counters["rest_ms"] = restMilliseconds;
}
BENCHMARK(DisplaysAtWork)->Args({100, 0})->Args({0, 50})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
