/*
 * Fills the sandbox with large scenes and reports what their frames cost. The timed frames are not
 * drawn; where draw calls are reported, they come from one extra drawn frame after the timed loop,
 * and the split by pass is read after that frame. The pile instead weighs whole frames against the
 * solver's share of them.
 */
#include <benchmark/benchmark.h>

#include "engine/render/render.h"
#include "interaction/connections/wires/ropes.h"
#include "playtest/playtest.h"
#include "process_memory.h"

namespace game {
namespace {

constexpr const char* kProps[] = {"Plank", "Brick", "Barrel", "Rock", "Metal block", "Foam block"};

/// Each pass's share of the frame's draw calls.
void CountDrawCalls(benchmark::State& state) {
  using engine::render::Pass;
  // The element type is deduced from the first entry alone, so that one has to spell out
  // `std::pair`; the braced ones convert to it.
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
  // The baseline needs the same camera view as the later count, or the difference would include
  // more than the props.
  const int withoutProps = game.Frames(1, true).drawCalls;
  for (int i = 0; i < 1000; ++i) {
    const int pair = i / 2;
    // Props stand in 500 columns of two: i = 999 gives pair 499, so x = 383.45 and y = 1.8. With
    // six kinds, even indices put planks, barrels and metal blocks below, and odd ones put the
    // other three on top.
    game.SpawnItem(kProps[i % std::size(kProps)], {pair * 1.55f - 390, 0.6f + i % 2 * 1.2f});
  }
  game.RunFor(15);
  for (auto _ : state) game.Frames();
  const int withProps = game.Frames(1, true).drawCalls;
  state.counters["draw_calls"] = withProps;
  state.counters["prop_draw_calls"] = withProps - withoutProps;
  CountDrawCalls(state);
}
BENCHMARK(ThousandPropsAtRest)->Unit(benchmark::kMillisecond);

/// 50 humans, 500 props, 200 wires of four kinds and 20 running machines, all in view: at most 100 draw
/// calls and 400 MB.
void MixedSceneDrawCalls(benchmark::State& state) {
  constexpr const char* kMachines[] = {"Generator", "Fan", "Light bulb", "Tesla coil", "Motorised wheel"};
  constexpr const char* kWires[] = {"Rope", "Cable", "CopperWire", "SpringCable"};
  playtest::Playtest game({.start = playtest::Start::Sandbox});
  game.LookAt({0, 10}, 70);
  std::vector<Ref<GameObject>> props;
  props.reserve(500);
  for (int i = 0; i < 500; ++i) {
    const int row = i / 100, column = i % 100;
    // Five rows of a hundred, from x = -100 to 53.45. The humans start at 60 and the machines end
    // at -102, so the three groups do not overlap.
    props.push_back(game.SpawnItem(kProps[i % std::size(kProps)], {column * 1.55f - 100, 0.6f + row * 1.2f}));
  }
  for (int i = 0; i < 50; ++i) game.SpawnItem("Human", {60 + i * 1.2f, 1.25f});
  for (int i = 0; i < 20; ++i) {
    const int row = i / 10, column = i % 10;
    const Ref<GameObject> machine =
        game.SpawnItem(kMachines[i % std::size(kMachines)], {-120 + column * 2.0f, 1 + row * 2.0f});
    game.Frames();
    game.Activate(machine);
  }
  for (int i = 0; i < 200; ++i) {
    // Ropes go on the even props from 0 to 398, so `props` must hold at least 399 entries.
    const Ref<RopeBehaviour> rope = props[i * 2]->AddComponent<RopeBehaviour>();
    rope->currentConnectedAnchor = {i % 100 * 1.55f - 100, 20};
    rope->currentDistance = 15;
    rope->currentMaxDistanceOnly = true;
    rope->currentBreakingForce = 1000;
    rope->WireMaterialName = kWires[i % std::size(kWires)];
    rope->WireWidth = 0.05f;
  }
  game.RunFor(5);
  for (auto _ : state) game.Frames();
  state.counters["draw_calls"] = game.Frames(1, true).drawCalls;
  // Read after the drawn frame, so whatever that frame allocated and kept is counted.
  state.counters["resident_mb"] = bench::ResidentMegabytes();
  CountDrawCalls(state);
}
BENCHMARK(MixedSceneDrawCalls)->Unit(benchmark::kMillisecond)->Iterations(60);

/// The ratio is that of whole frames to the time inside the solver.
void PropsFallingIntoAPile(benchmark::State& state) {
  for (auto _ : state) {
    // Building the scene and its first two frames go untimed. The 300 frames after them are one
    // iteration, so the reported time is for the whole fall, while `frame_ms` is for a single
    // frame.
    state.PauseTiming();
    playtest::Playtest game({.start = playtest::Start::Sandbox});
    for (int i = 0; i < 300; ++i) {
      const int row = i / 10;
      // Thirty rows of ten, each shifted by 0, 0.3 or 0.6 so that neighbouring rows are not in
      // line: i = 299 is row 29, at x = 23.1 and y = 35.8.
      game.SpawnItem(kProps[i % std::size(kProps)], {i % 10 * 2.5f + row % 3 * 0.3f, 1 + row * 1.2f});
    }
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
