#include <benchmark/benchmark.h>

#include "core/physical/physical_behaviour.h"
#include "engine/physics/rigidbody.h"
#include "machines/propulsion/jet_engine.h"
#include "playtest/playtest.h"

namespace game {
namespace {

/// What a frame of flying machines costs outside the solver, switched off (the hovercars float even so) and
/// running, with the solver's share beside it: 20 hovercars, 20 hover thrusters, 10 fans and 10 jet engines
/// held in place at full power, spread along the hall's floor.
void SixtyFlyingMachines(benchmark::State& state) {
  constexpr int kFrames = 300;
  playtest::Playtest game({.start = playtest::Start::Sandbox});
  game.LookAt({0, 5}, 40);
  std::vector<Ref<GameObject>> switched;
  float x = -380;
  const auto place = [&](std::string_view item, int count, float width, bool on) {
    for (int i = 0; i < count; ++i) {
      const Ref<GameObject> root = game.SpawnItem(item, {x += width, 1.5f});
      if (on) switched.push_back(root);
    }
  };
  place("Hovercar", 20, 4.5f, false);
  place("Hover thruster", 20, 1.5f, true);
  place("Fan", 10, 7.5f, true);
  place("Jet engine", 10, 9, true);
  for (const Ref<JetEngineBehaviour> jet : FindComponents<JetEngineBehaviour>()) {
    jet->StartupDurationSeconds = 0.1f;
    jet->PhysicalBehaviour->rigidbody->SetFreezeX(true);
  }
  const auto outsideTheSolver = [&](const playtest::FrameReport& report) {
    return static_cast<float>((report.milliseconds - report.solverMilliseconds) / kFrames);
  };
  game.RunFor(3);
  const float rest = outsideTheSolver(game.Frames(kFrames));
  for (const Ref<GameObject> root : switched) game.Activate(root);
  game.RunFor(3);
  const playtest::FrameReport running = game.Frames(kFrames);
  if (FindComponents<JetEngineBehaviour>().front()->CurrentState != JetEngineBehaviour::State::Active)
    state.SkipWithError("the jet engines did not start");
  for (auto _ : state) game.Frames();
  state.counters["running_ms"] = outsideTheSolver(running);
  state.counters["rest_ms"] = rest;
  state.counters["solver_ms"] = static_cast<float>(running.solverMilliseconds / kFrames);
}
BENCHMARK(SixtyFlyingMachines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
