/*
 * Measures a row of 50 metal blocks bare, then again with 500 ropes attached, and reports the
 * differences in time and draw calls. Each measurement lets the scene run for 8 seconds first, so
 * that the start of the blocks or ropes is not averaged in.
 */
#include <benchmark/benchmark.h>

#include "interaction/connections/wires/ropes.h"
#include "playtest/playtest.h"

namespace game {
namespace {

/// The counters are what the ropes add to a frame of the same blocks, outside the solver.
void FiveHundredRopes(benchmark::State& state) {
  constexpr int kRopes = 500, kFrames = 300;
  playtest::Playtest game({.start = playtest::Start::Sandbox});
  game.LookAt({0, 5}, 40);
  std::vector<Ref<GameObject>> blocks;
  blocks.reserve(50);
  for (int i = 0; i < 50; ++i) blocks.push_back(game.SpawnItem("Metal block", {i * 2.f - 50, 0.6f}));
  const auto measure = [&] {
    game.RunFor(8);
    const playtest::FrameReport report = game.Frames(kFrames);
    return std::pair((report.milliseconds - report.solverMilliseconds) / kFrames,
                     game.Frames(1, true).drawCalls);
  };
  const auto [bareMilliseconds, bareCalls] = measure();

  for (int i = 0; i < kRopes; ++i) {
    // The remainder deals ten ropes to each block, and the whole-number division below gives each
    // of the ten its own anchor height, from 3 to 12. Rope 120 goes to block 20 with its anchor at
    // (1, 5).
    const Ref<GameObject> block = blocks[i % blocks.size()];
    const Ref<RopeBehaviour> rope = block->AddComponent<RopeBehaviour>();
    rope->currentConnectedAnchor = {1, 3 + i / 50};
    rope->currentDistance = 15;
    rope->currentMaxDistanceOnly = true;
    rope->currentBreakingForce = 1000;
    rope->WireMaterialName = "Rope";
    rope->WireWidth = 0.05f;
  }
  const auto [milliseconds, calls] = measure();
  for (auto _ : state) game.Frames();
  state.counters["rope_ms"] = milliseconds - bareMilliseconds;
  state.counters["rope_draw_calls"] = calls - bareCalls;
}
BENCHMARK(FiveHundredRopes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
