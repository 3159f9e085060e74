#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "machines/lights/led_bulb.h"
#include "machines/signals/activation_propagation.h"
#include "machines/signals/gate.h"
#include "machines/signals/metronome.h"
#include "machines/signals/use_wire.h"
#include "playtest/playtest.h"

namespace game {
namespace {

/// A wire as the tool lays it, without the pointer.
void Wire(Ref<GameObject> from, Ref<GameObject> to, uint16_t channel = 0) {
  const Ref<UseWireBehaviour> wire = from->AddComponent<UseWireBehaviour>();
  wire->Channel = channel;
  wire->otherPhysicalBehaviour = to->GetComponent<PhysicalBehaviour>();
  wire->usedToHaveConnectedBody = true;
  wire->currentDistance = Distance(from->Position(), to->Position()) + 0.5f;
  wire->currentMaxDistanceOnly = true;
  wire->currentBreakingForce = kInfinity;
  wire->WireMaterialName = "LogicWire";
  wire->WireWidth = UseWireBehaviour::kWidth;
}

float ResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<float>(usage.ru_maxrss) / 1024;
}

/// The counter is what the signals add to a frame of the same machines at rest, outside the solver: 50
/// metronomes at the rate given, each at the head of a chain of ten open charge gates. A signal lives for a
/// second or two, so at 32 Hz the chains hold more than `ActivationPropagation::MaximumPropagations` at once
/// and the wires stop relaying: 8 Hz keeps them all running.
/// Milliseconds a frame outside the solver, once three seconds have settled what was just changed.
float OutsideTheSolver(playtest::Playtest& game, int frames) {
  game.RunFor(3);
  const playtest::FrameReport report = game.Frames(frames);
  return static_cast<float>((report.milliseconds - report.solverMilliseconds) / frames);
}

void FiveHundredClockedGates(benchmark::State& state) {
  constexpr int kChains = 50, kGatesPerChain = 10, kFrames = 300;
  playtest::Playtest game({.start = playtest::Start::Sandbox});
  game.LookAt({0, 5}, 40);
  std::vector<Ref<MetronomeBehaviour>> metronomes;
  std::vector<Ref<GateBehaviour>> gates;
  float x = -300;
  for (int chain = 0; chain < kChains; ++chain) {
    Ref<GameObject> previous = game.SpawnItem("Metronome", {x += 1.2f, 0.5f});
    metronomes.push_back(previous->GetComponent<MetronomeBehaviour>());
    for (int i = 0; i < kGatesPerChain; ++i) {
      const Ref<GameObject> gate = game.SpawnItem("Charge gate", {x += 1, 0.25f});
      gates.push_back(gate->GetComponent<GateBehaviour>());
      gates.back()->Threshold = 0;
      gates.back()->ThresholdPercentage = 0;
      Wire(previous, gate);
      previous = gate;
    }
  }
  const float restMilliseconds = OutsideTheSolver(game, kFrames);
  for (const Ref<MetronomeBehaviour> metronome : metronomes) {
    metronome->SetTempo(static_cast<float>(state.range(0)));
    metronome->Activated = true;
  }
  const float milliseconds = OutsideTheSolver(game, kFrames);
  if (FindComponents<UseWireBehaviour>().size() != kChains * kGatesPerChain || !gates.back()->Passthrough)
    state.SkipWithError("the wires or the gates did not last");
  for (auto _ : state) game.Frames();
  state.counters["signals_ms"] = milliseconds - restMilliseconds;
  state.counters["rest_ms"] = restMilliseconds;
  state.counters["live_signals"] = ActivationPropagation::CurrentlyActiveSignals();
}
BENCHMARK(FiveHundredClockedGates)->Arg(8)->Unit(benchmark::kMillisecond);

/// What the signals add to a frame, outside the solver and without drawing: 50 metronomes at 32 Hz, each at
/// the head of a chain of five open charge gates and five LED bulbs, which toggle with every tick. So many
/// signals are alive at once that the wires reach their limit: `live_signals` says how many there are.
void FiveHundredGatesAndLampsAt32Hz(benchmark::State& state) {
  constexpr int kChains = 50, kGates = 5, kLamps = 5, kFrames = 300;
  playtest::Playtest game({.start = playtest::Start::Sandbox});
  game.LookAt({0, 5}, 40);
  std::vector<Ref<MetronomeBehaviour>> metronomes;
  std::vector<Ref<LEDBulbBehaviour>> lamps;
  float x = -300;
  for (int chain = 0; chain < kChains; ++chain) {
    Ref<GameObject> previous = game.SpawnItem("Metronome", {x += 1.2f, 0.5f});
    metronomes.push_back(previous->GetComponent<MetronomeBehaviour>());
    for (int i = 0; i < kGates + kLamps; ++i) {
      const Ref<GameObject> next = game.SpawnItem(i < kGates ? "Charge gate" : "LED bulb", {x += 1, 0.25f});
      if (const Ref<GateBehaviour> gate = next->GetComponent<GateBehaviour>()) {
        gate->Threshold = 0;
        gate->ThresholdPercentage = 0;
      } else {
        lamps.push_back(next->GetComponent<LEDBulbBehaviour>());
      }
      Wire(previous, next);
      previous = next;
    }
  }
  const float restMilliseconds = OutsideTheSolver(game, kFrames);
  for (const Ref<MetronomeBehaviour> metronome : metronomes) {
    metronome->SetTempo(32);
    metronome->Activated = true;
  }
  int toggles = 0;
  std::vector<bool> was;
  was.reserve(lamps.size());
  for (const Ref<LEDBulbBehaviour>& lamp : lamps) was.push_back(lamp->Activated);
  const float milliseconds = OutsideTheSolver(game, kFrames);
  for (size_t i = 0; i < lamps.size(); ++i) toggles += lamps[i]->Activated != was[i] ? 1 : 0;
  for (auto _ : state) game.Frames();
  state.counters["signals_ms"] = milliseconds - restMilliseconds;
  state.counters["rest_ms"] = restMilliseconds;
  state.counters["live_signals"] = ActivationPropagation::CurrentlyActiveSignals();
  state.counters["lamps_changed"] = toggles;
}
BENCHMARK(FiveHundredGatesAndLampsAt32Hz)->Unit(benchmark::kMillisecond);

/// A loop that doubles each signal that goes round it: a green-red swapper whose red wires lead to two
/// red-green swappers, whose green wires lead back. Swappers start a fresh signal, so nothing ends the loop
/// but the limit. The counters tell whether the warning shows, what a frame costs once the limit is reached,
/// and whether the signals and the memory stop growing.
void FeedbackLoopAtTheSignalLimit(benchmark::State& state) {
  playtest::Playtest game({.start = playtest::Start::Sandbox});
  game.LookAt({0, 5}, 10);
  const Ref<GameObject> head = game.SpawnItem("Green-red channel swapper", {0, 0.3f});
  for (float x : {-2.f, 2.f}) {
    const Ref<GameObject> back = game.SpawnItem("Green-red channel swapper", {x, 0.3f});
    Wire(head, back, ActivationPropagation::Red);
    Wire(back, head, ActivationPropagation::Green);
  }
  game.RunFor(1);
  game.TakeLog();
  head->Send<msg::Use>(ActivationPropagation::FromSource(nullptr, ActivationPropagation::Green));
  float slowestMilliseconds = 0;
  int mostSignals = 0;
  for (int frame = 0; frame < 300; ++frame) {
    slowestMilliseconds = Max(slowestMilliseconds, game.Frames().milliseconds);
    mostSignals = Max(mostSignals, ActivationPropagation::CurrentlyActiveSignals());
  }
  const float megabytesAt5 = ResidentMegabytes();
  const playtest::FrameReport report = game.Frames(300);
  const int signalsAt10 = ActivationPropagation::CurrentlyActiveSignals();
  int warnings = 0;
  for (const std::string& note : game.TakeLog().notifications)
    if (note.find("Too many activation signals!") != std::string::npos) ++warnings;
  for (auto _ : state) game.Frames();
  state.counters["slowest_frame_ms"] = slowestMilliseconds;
  state.counters["later_frame_ms"] = report.milliseconds / 300;
  state.counters["most_signals"] = mostSignals;
  state.counters["signals_at_10s"] = signalsAt10;
  state.counters["grew_mb_5s_to_10s"] = ResidentMegabytes() - megabytesAt5;
  state.counters["warnings"] = warnings;
}
BENCHMARK(FeedbackLoopAtTheSignalLimit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
