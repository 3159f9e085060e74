#include <benchmark/benchmark.h>

#include "machines/sound/antenna.h"
#include "playtest/playtest.h"

namespace game {
namespace {

/// What playing sound machines add to a frame outside the solver, without drawing: `jukeboxes` that read
/// the spectrum of their music at every physics step, and as many again that play what a linked antenna
/// receives, so that their broadcast is generated sample by sample.
void SoundMachinesAtWork(benchmark::State& state) {
  constexpr int kFrames = 300;
  const int jukeboxes = static_cast<int>(state.range(0));
  playtest::Playtest game({.start = playtest::Start::Sandbox});
  game.LookAt({0, 5}, 40);
  std::vector<Ref<GameObject>> playing;
  std::vector<Ref<AntennaReceiverBehaviour>> receivers;
  float x = -300;
  for (int i = 0; i < jukeboxes; ++i) {
    playing.push_back(game.SpawnItem("Jukebox", {x += 2, 0.9f}));
    receivers.push_back(game.SpawnItem("Jukebox", {x += 2, 0.9f})->GetComponent<AntennaReceiverBehaviour>());
  }
  const auto measure = [&] {
    game.RunFor(2);
    const playtest::FrameReport report = game.Frames(kFrames);
    return (report.milliseconds - report.solverMilliseconds) / kFrames;
  };
  const float restMilliseconds = measure();
  for (const Ref<GameObject>& jukebox : playing) game.Activate(jukebox);
  // As a wire that links an antenna does.
  for (const Ref<AntennaReceiverBehaviour>& receiver : receivers) {
    ++receiver->ConnectedAntennae;
    receiver->SignalStrength = 1;
    receiver->Connect();
  }
  const float milliseconds = measure();
  for (auto _ : state) game.Frames();
  state.counters["machines_ms"] = milliseconds - restMilliseconds;
  state.counters["rest_ms"] = restMilliseconds;
}
BENCHMARK(SoundMachinesAtWork)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
