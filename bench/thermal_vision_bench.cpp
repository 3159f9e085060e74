#include <benchmark/benchmark.h>

#include "frontend/settings/preferences.h"
#include "playtest/playtest.h"
#include "world/environment/ambient_temperature_grid.h"
#include "world/view/thermal_vision.h"

namespace game {
namespace {

constexpr const char* kProps[] = {"Plank", "Brick", "Barrel", "Rock", "Metal block", "Foam block"};

/// 200 props in the view and warm air behind them, with the air simulated.
void FillView(playtest::Playtest& game) {
  UserPreferenceManager::Current().AmbientTemperatureTransfer = true;
  game.LookAt({0, 8}, 12);
  for (int i = 0; i < 200; ++i) {
    const int row = i / 20;
    game.SpawnItem(kProps[i % std::size(kProps)], {i % 20 * 1.6f - 16, 0.6f + row * 1.3f});
  }
  for (int x = -20; x <= 20; ++x)
    for (int y = 0; y <= 20; ++y)
      AmbientTemperatureGridBehaviour::Instance->GetOrCreate({x, y})->ForceSet(60);
  game.RunFor(3);
}

/// One refresh of the overlay: 4,096 points. It runs 25 times a second by default, so a frame at 60 pays
/// for 25 / 60 of it on average.
void ThermalVisionRefresh(benchmark::State& state) {
  playtest::Playtest game({.start = playtest::Start::Sandbox});
  FillView(game);
  ThermalVisionBehaviour& vision = *ThermalVisionBehaviour::Instance;
  vision.StartThermalVision();
  game.Frames(2);
  for (auto _ : state) vision.Refresh();
  UserPreferenceManager::Current().AmbientTemperatureTransfer = false;
}
BENCHMARK(ThermalVisionRefresh)->Unit(benchmark::kMicrosecond);

/// Whole frames, undrawn, with thermal vision off (0) and on (1): the difference is what it adds.
void FramesWithThermalVision(benchmark::State& state) {
  playtest::Playtest game({.start = playtest::Start::Sandbox});
  FillView(game);
  if (state.range(0)) ThermalVisionBehaviour::Instance->StartThermalVision();
  game.Frames(2);
  for (auto _ : state) game.Frames();
  UserPreferenceManager::Current().AmbientTemperatureTransfer = false;
}
BENCHMARK(FramesWithThermalVision)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// One pass of the air on the calling thread, over a square of cells as wide as the argument.
void AirDiffusionPass(benchmark::State& state) {
  playtest::Playtest game({.start = playtest::Start::Sandbox});
  AmbientTemperatureGridBehaviour& grid = *AmbientTemperatureGridBehaviour::Instance;
  const int side = static_cast<int>(state.range(0));
  for (int x = 0; x < side; ++x)
    for (int y = 0; y < side; ++y) grid.GetOrCreate({x - side / 2, y + 1})->ForceSet(18 + (x * y) % 50);
  for (auto _ : state) grid.Diffuse(grid.ReadDiffusionInput());
  state.counters["cells"] = static_cast<double>(grid.World.Size());
}
BENCHMARK(AirDiffusionPass)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace game
