#include <benchmark/benchmark.h>

#include "core/global.h"
#include "engine/render/render.h"
#include "frontend/settings/preferences.h"
#include "frontend/settings/video_settings_init.h"
#include "playtest/playtest.h"
#include "world/maps/map_config.h"
#include "world/maps/map_light.h"

namespace game {
namespace {

constexpr int kPeople = 20;
constexpr int kMiddle = kPeople / 2;
constexpr float kSpacing = 0.8f;

/// The hall as a player finds it on a first run, drawn at 1280 by 720 with the machine's graphics card: its
/// floodlights on, a weather, and twenty people standing in view. Without lighting, for comparison, the
/// preference is put back when the hall is left.
struct LitHall : playtest::Playtest {
  struct Weather {
    bool rain = false;
    bool fog = false;
    bool lighting = true;
  };

  explicit LitHall(Weather weather) : Playtest({.start = playtest::Start::Sandbox}), lit(weather.lighting) {
    if (!lit) {
      UserPreferenceManager::Current().Lighting = false;
      Global::main->VideoSettingsInitBehaviour->Sync();
    }
    for (const Ref<MapLightBehaviour> light : FindComponents<MapLightBehaviour>()) light->ActivateInstantly();
    EnvironmentalSettings settings = MapConfig::Instance->Settings;
    settings.Rain = weather.rain;
    settings.Fog = weather.fog;
    MapConfig::Instance->ApplySettings(settings);
    for (int i = 0; i < kPeople; ++i) SpawnItem("Human", {(i - kMiddle) * kSpacing, 0});
    RunFor(3);
    Frames(1, true);
  }
  ~LitHall() {
    if (!lit) UserPreferenceManager::Current().Lighting = true;
  }

  bool lit;
};

/// The frames per second in the rain are the figure to watch; with the argument 0 the lighting is off.
void LitHallInTheRain(benchmark::State& state) {
  LitHall hall({.rain = true, .lighting = state.range(0) != 0});
  for (auto _ : state) hall.Frames(1, true);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = render::DrawCalls();
}
BENCHMARK(LitHallInTheRain)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Each weather's frames, waited for.
void LitHallFrame(benchmark::State& state) {
  LitHall hall({.rain = state.range(0) != 0, .fog = state.range(1) != 0});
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
