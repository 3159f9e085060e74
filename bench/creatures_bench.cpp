#include <benchmark/benchmark.h>

#include "playtest/playtest.h"

namespace game {
namespace {

constexpr int kFramesInASecond = 60;
constexpr float kSpacing = 1.2f;
constexpr int kPeople = 50;
constexpr int kMiddle = kPeople / 2;

/// A row of people who have had time to settle: all of `first`, or `first` and `second` in turns.
struct Row : playtest::Playtest {
  Row(std::string_view first, std::string_view second) : Playtest({.start = playtest::Start::Sandbox}) {
    for (int i = 0; i < kPeople; ++i)
      SpawnItem(i % 2 ? second : first, {(i - kMiddle) * kSpacing, 1.25f}, i % 2 == 1);
    RunFor(4);
  }
};

/// A simulated second of the row. Compare "ms_per_person" of the Sedge with that of the human: their
/// eyes, drool and looking about are what the difference costs; in the mixed row they also spit.
void PeopleInARow(benchmark::State& state, const char* first, const char* second) {
  Row row(first, second);
  double whole = 0;
  for (auto _ : state) {
    const playtest::FrameReport report = row.Frames(kFramesInASecond);
    whole += report.milliseconds;
    state.SetIterationTime(report.milliseconds / 1000);
  }
  state.counters["ms_per_person"] = whole / kPeople / state.iterations();
}
BENCHMARK_CAPTURE(PeopleInARow, Humans, "Human", "Human")
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PeopleInARow, Sedge, "Sedge", "Sedge")
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PeopleInARow, SedgeAndHumans, "Sedge", "Human")
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
