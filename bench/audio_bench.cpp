#include <benchmark/benchmark.h>

#include "engine/audio/audio.h"
#include "playtest/playtest.h"

namespace engine {
namespace {

/// A frame with 4,000 sources, some of which play. It includes the mixing, which the game leaves to the
/// device's own thread.
void AudioSources(benchmark::State& state) {
  playtest::Playtest game;
  audio::OpenLoopback();
  for (int i = 0; i < 4000; ++i) {
    const auto source = CreateObject("Source")->AddComponent<AudioSource>();
    source->object->SetPosition({float(i % 100), 0});
    source->clip = Load<AudioClip>("Sounds/WoodSlide");
    source->loop = true;
    if (i < state.range(0)) source->Play();
  }
  for (auto _ : state) {
    game.Frames();
    audio::TakeHeard();
  }
}
BENCHMARK(AudioSources)->Arg(0)->Arg(64)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
