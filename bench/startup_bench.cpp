#include <benchmark/benchmark.h>

#include "playtest/playtest.h"

namespace {

/// From nothing to the menu's first drawn frame: the content index, the graphics context and the shaders.
void StartToMenu(benchmark::State& state) {
  for (auto _ : state) {
    playtest::Playtest game({.start = playtest::Start::Menu});
    game.Frames(1, true);
  }
}
BENCHMARK(StartToMenu)->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();

/// From the click to the map's first drawn frame, by way of the loading page.
void ClickToMap(benchmark::State& state) {
  playtest::Playtest game({.start = playtest::Start::Menu});
  game.Frames(1, true);
  for (auto _ : state) {
    game.Click("Quick start");
    while (engine::SceneLoadProgress()) game.Frames(1, true);
  }
}
BENCHMARK(ClickToMap)->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
