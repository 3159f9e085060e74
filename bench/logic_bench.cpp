#include <benchmark/benchmark.h>

#include "core/physical/physical_behaviour.h"
#include "machines/signals/activation_propagation.h"
#include "machines/signals/gate.h"
#include "machines/signals/metronome.h"
#include "machines/signals/use_wire.h"
#include "playtest/playtest.h"

namespace game {
namespace {

/// The counter is what the signals add to a frame of the same machines at rest, outside the solver: 50
/// metronomes at the rate given, each at the head of a chain of ten open charge gates. A signal lives for a
/// second or two, so at 32 Hz the chains hold more than `ActivationPropagation::MaximumPropagations` at once
/// and the wires stop relaying: 8 Hz keeps them all running.
void FiveHundredClockedGates(benchmark::State& state) {
  constexpr int kChains = 50, kGatesPerChain = 10, kFrames = 300;
  playtest::Playtest game({.start = playtest::Start::Sandbox});
  game.LookAt({0, 5}, 40);
  std::vector<Ref<MetronomeBehaviour>> metronomes;
  std::vector<Ref<GateBehaviour>> gates;
  float x = -300;
  const auto wire = [](Ref<GameObject> from, Ref<GameObject> to) {
    const Ref<UseWireBehaviour> wire = from->AddComponent<UseWireBehaviour>();
    wire->otherPhysicalBehaviour = to->GetComponent<PhysicalBehaviour>();
    wire->usedToHaveConnectedBody = true;
    wire->currentDistance = Distance(from->Position(), to->Position()) + 0.5f;
    wire->currentMaxDistanceOnly = true;
    wire->currentBreakingForce = kInfinity;
    wire->WireMaterialName = "LogicWire";
    wire->WireWidth = UseWireBehaviour::kWidth;
  };
  for (int chain = 0; chain < kChains; ++chain) {
    Ref<GameObject> previous = game.SpawnItem("Metronome", {x += 1.2f, 0.5f});
    metronomes.push_back(previous->GetComponent<MetronomeBehaviour>());
    for (int i = 0; i < kGatesPerChain; ++i) {
      const Ref<GameObject> gate = game.SpawnItem("Charge gate", {x += 1, 0.25f});
      gates.push_back(gate->GetComponent<GateBehaviour>());
      gates.back()->Threshold = 0;
      gates.back()->ThresholdPercentage = 0;
      wire(previous, gate);
      previous = gate;
    }
  }
  const auto measure = [&] {
    game.RunFor(3);
    const playtest::FrameReport report = game.Frames(kFrames);
    return (report.milliseconds - report.solverMilliseconds) / kFrames;
  };
  const float restMilliseconds = measure();
  for (const Ref<MetronomeBehaviour> metronome : metronomes) {
    metronome->SetTempo(static_cast<float>(state.range(0)));
    metronome->Activated = true;
  }
  const float milliseconds = measure();
  if (FindComponents<UseWireBehaviour>().size() != kChains * kGatesPerChain || !gates.back()->Passthrough)
    state.SkipWithError("the wires or the gates did not last");
  for (auto _ : state) game.Frames();
  state.counters["signals_ms"] = milliseconds - restMilliseconds;
  state.counters["rest_ms"] = restMilliseconds;
  state.counters["live_signals"] = ActivationPropagation::CurrentlyActiveSignals();
}
BENCHMARK(FiveHundredClockedGates)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
