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

constexpr int kHumans = 20;

/// The hall with its floodlights on, rain falling and 20 people in view, drawn at 1280 by 720 with the
/// settings of a first run: the frames per second are the figure to watch, with the graphics card the
/// machine's. With the argument 0 the lighting is off, for comparison.
void LitHallInTheRain(benchmark::State& state) {
  playtest::Playtest game({.start = playtest::Start::Sandbox});
  if (!state.range(0)) {
    UserPreferenceManager::Current().Lighting = false;
    Global::main->VideoSettingsInitBehaviour->Sync();
  }
  for (const Ref<MapLightBehaviour> light : FindComponents<MapLightBehaviour>()) light->ActivateInstantly();
  EnvironmentalSettings settings = MapConfig::Instance->Settings;
  settings.Rain = true;
  MapConfig::Instance->ApplySettings(settings);
  for (int i = 0; i < kHumans; ++i) game.SpawnItem("Human", {i * 0.8f - 8, 0});
  game.RunFor(3);
  game.Frames(1, true);

  for (auto _ : state) game.Frames(1, true);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = render::DrawCalls();
  UserPreferenceManager::Current().Lighting = true;
}
BENCHMARK(LitHallInTheRain)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace game
