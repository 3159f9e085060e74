#include <benchmark/benchmark.h>

#include "playtest/playtest.h"
#include "world/maps/map_config.h"
#include "world/maps/map_light.h"

namespace game {
namespace {

constexpr int kPeople = 20;
constexpr int kMiddle = kPeople / 2;
constexpr float kSpacing = 1.2f;

/// The hall as a player finds it on a first run, at 1280 x 720, with its floodlights on, a weather and
/// twenty people standing in view.
struct LitHall : playtest::Playtest {
  LitHall(bool rain, bool fog) : Playtest({.start = playtest::Start::Sandbox}) {
    for (int i = 0; i < kPeople; ++i) SpawnItem("Human", {(i - kMiddle) * kSpacing, 1.25f});
    EnvironmentalSettings settings = MapConfig::Instance->Settings;
    settings.Rain = rain;
    settings.Fog = fog;
    MapConfig::Instance->ApplySettings(settings);
    for (const auto light : FindComponents<MapLightBehaviour>()) light->ActivateInstantly();
    RunFor(4);
  }
};

/// Frames drawn in software, waited for; "fps" must stay at 30 or more with rain.
void LitHallFrame(benchmark::State& state) {
  LitHall hall(state.range(0) != 0, state.range(1) != 0);
  hall.Frames(1, true);
  double total = 0;
  for (auto _ : state) total += hall.Frames(1, true).milliseconds;
  state.counters["fps"] = 1000 * static_cast<double>(state.iterations()) / total;
}
BENCHMARK(LitHallFrame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"rain", "fog"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
