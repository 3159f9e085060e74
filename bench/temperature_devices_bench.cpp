/*
 * Measures one scene of 100 steel beams twice, cold and then heated and piped together, and
 * reports the differences as counters. The cold measurement has to come first, since the heat and
 * the pipes are added to the same beams. The benchmark's own time is that of a whole frame of the
 * hot scene.
 */
#include <benchmark/benchmark.h>

#include "core/physical/physical_behaviour.h"
#include "playtest/playtest.h"
#include "world/environment/devices/heat_pipe.h"

namespace game {
namespace {

/// The counters are what glowing, lit metal and the heat pipes between it add to a frame of the same
/// beams when cold, outside the solver.
void HundredGlowingBeamsAndPipes(benchmark::State& state) {
  constexpr int kBeams = 100, kFrames = 300;
  playtest::Playtest game({.start = playtest::Start::Sandbox});
  game.LookAt({0, 8}, 20);
  std::vector<Ref<PhysicalBehaviour>> beams;
  for (int i = 0; i < kBeams; ++i) {
    const int row = i / 10;
    // Ten beams to a row: beam 13 has column 3 and row 1, so it lies at (-6.5, 0.6).
    const Ref<GameObject> beam = game.SpawnItem("Steel beam", {(i % 10) * 3.5f - 17, 0.2f + row * 0.4f});
    beams.push_back(beam->GetComponent<PhysicalBehaviour>());
  }
  const auto measure = [&] {
    game.RunFor(6);
    const playtest::FrameReport report = game.Frames(kFrames);
    // Draw calls come from one extra drawn frame, outside the 300 that are averaged.
    return std::pair((report.milliseconds - report.solverMilliseconds) / kFrames,
                     game.Frames(1, true).drawCalls);
  };
  const auto [coldMilliseconds, coldCalls] = measure();

  for (int i = 0; i < kBeams; ++i) {
    beams[i]->Temperature = 900;
    // The last beam of a row gets no pipe, which would otherwise lead to the next row, and for
    // beam 99 past the end of the vector.
    if (i % 10 == 9) continue;
    const Ref<HeatPipeBehaviour> pipe = beams[i]->object->AddComponent<HeatPipeBehaviour>();
    pipe->otherPhysicalBehaviour = beams[i + 1];
    pipe->usedToHaveConnectedBody = true;
    pipe->currentAnchor = {1.4f, 0};
    pipe->currentConnectedAnchor = {-1.4f, 0};
    pipe->currentDistance = 0.7f;
    pipe->WireMaterialName = "HeatPipe";
    pipe->WireWidth = 0.1f;
  }
  const auto [milliseconds, calls] = measure();
  // 100 beams less one in each of 10 rows leaves 90 pipes. After an error the loop below runs no
  // passes.
  if (FindComponents<HeatPipeBehaviour>().size() != kBeams - kBeams / 10 || !(beams[0]->Temperature > 500))
    state.SkipWithError("the pipes or the heat did not last");
  for (auto _ : state) game.Frames();
  state.counters["devices_ms"] = milliseconds - coldMilliseconds;
  state.counters["devices_draw_calls"] = calls - coldCalls;
}
BENCHMARK(HundredGlowingBeamsAndPipes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
