#include <benchmark/benchmark.h>

#include "engine/render/render.h"
#include "playtest/playtest.h"

namespace game {
namespace {

constexpr const char* kProps[] = {"Plank", "Brick", "Barrel", "Rock", "Metal block", "Foam block"};

/// Each pass's share of the frame's draw calls.
void CountDrawCalls(benchmark::State& state) {
  using engine::render::Pass;
  for (const auto& [name, pass] : {std::pair("offscreen_calls", Pass::Offscreen),
                                   {"world_calls", Pass::World},
                                   {"post_calls", Pass::Post},
                                   {"overlay_calls", Pass::Overlay},
                                   {"interface_calls", Pass::Interface}}) {
    state.counters[name] = engine::render::DrawCalls(pass);
  }
}

/// The hall, the interface and the post passes have draw calls of their own: `prop_draw_calls` is without
/// them.
void ThousandPropsAtRest(benchmark::State& state) {
  playtest::Playtest game({.start = playtest::Start::Sandbox});
  game.LookAt({0, 5}, 250);
  game.RunFor(15);
  const int withoutProps = game.Frames(1, true).drawCalls;
  for (int i = 0; i < 1000; ++i)
    game.SpawnItem(kProps[i % std::size(kProps)], {i / 2 * 1.55f - 390, 0.6f + i % 2 * 1.2f});
  game.RunFor(15);
  for (auto _ : state) game.Frames();
  const int withProps = game.Frames(1, true).drawCalls;
  state.counters["draw_calls"] = withProps;
  state.counters["prop_draw_calls"] = withProps - withoutProps;
  CountDrawCalls(state);
}
BENCHMARK(ThousandPropsAtRest)->Unit(benchmark::kMillisecond);

/// The ratio is that of whole frames to the time inside the solver.
void PropsFallingIntoAPile(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    playtest::Playtest game({.start = playtest::Start::Sandbox});
    for (int i = 0; i < 300; ++i)
      game.SpawnItem(kProps[i % std::size(kProps)], {i % 10 * 2.5f + i / 10 % 3 * 0.3f, 1 + i / 10 * 1.2f});
    game.LookAt({12, 6}, 10);
    game.Frames(2);
    state.ResumeTiming();
    const playtest::FrameReport report = game.Frames(300);
    state.counters["frame_ms"] = report.milliseconds / 300;
    state.counters["ratio"] = report.milliseconds / report.solverMilliseconds;
  }
}
BENCHMARK(PropsFallingIntoAPile)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace game
