#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include "bodies/limb/limb_behaviour.h"
#include "core/messages.h"
#include "playtest/playtest.h"
#include "process_memory.h"
#include "weapons/ballistics/shot.h"
#include "yardstick.h"

namespace game {
namespace {

constexpr int kFramesInASecond = 60;
constexpr int kStepsInASecond = 50;
constexpr float kSpacing = 1.2f;

/// A row of humans, who have had time to settle.
struct Crowd : playtest::Playtest {
  explicit Crowd(int people) : Playtest({.start = playtest::Start::Sandbox}) {
    const int middle = people / 2;
    for (int i = 0; i < people; ++i) SpawnItem("Human", {(i - middle) * kSpacing, 1.25f});
    RunFor(4);
  }
};

double YardstickSecond(Yardstick& yardstick) {
  std::chrono::duration<double, std::milli> total{};
  for (int step = 0; step < kStepsInASecond; ++step) {
    yardstick.RewriteMotors();
    const auto start = std::chrono::steady_clock::now();
    yardstick.Step();
    total += std::chrono::steady_clock::now() - start;
  }
  return total.count();
}

/// A simulated second, in turns with the yardstick's. "ratio" must stay at or below 3 for 100 people,
/// "ms_per_human" for 400 within 1.3 times that for 50, and a sixtieth of the second for 300 within a 60 Hz
/// frame.
void StandingCrowd(benchmark::State& state) {
  const int people = static_cast<int>(state.range(0));
  Crowd crowd(people);
  Yardstick yardstick(people, false);
  YardstickSecond(yardstick);

  double bare = 0, whole = 0, solver = 0;
  for (auto _ : state) {
    bare += YardstickSecond(yardstick);
    const playtest::FrameReport report = crowd.Frames(kFramesInASecond);
    whole += report.milliseconds;
    solver += report.solverMilliseconds;
    state.SetIterationTime(report.milliseconds / 1000);
  }
  state.counters["ratio"] = whole / bare;
  state.counters["solver_share"] = solver / whole;
  state.counters["ms_per_human"] = whole / people / state.iterations();
}
BENCHMARK(StandingCrowd)
    ->Arg(50)
    ->Arg(100)
    ->Arg(300)
    ->Arg(400)
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// At most 30 draw calls and 300 MB. The peak is the whole process's, so run it alone for that; what the
/// process holds with the crowd on screen is its own.
void WoundedCrowd(benchmark::State& state) {
  Crowd crowd(100);
  for (Ref<LimbBehaviour> limb : FindComponents<LimbBehaviour>())
    if (limb->IndexInPerson % 5 == 2)
      limb->object->Send<msg::Shot>({.normal = kRight, .point = limb->object->Position(), .damage = 8});
  crowd.LookAt({0, 10}, 40);
  crowd.RunFor(3);
  for (auto _ : state) crowd.Frames();

  state.counters["draw_calls"] = crowd.Frames(2, true).drawCalls;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_mb"] = usage.ru_maxrss / 1024.0;
  state.counters["resident_mb"] = bench::ResidentMegabytes();
}
BENCHMARK(WoundedCrowd)->Iterations(120)->Unit(benchmark::kMillisecond);

/// With its first frame, in under 2 ms.
void SpawnAHuman(benchmark::State& state) {
  Crowd crowd(1);
  for (auto _ : state) {
    const Ref<GameObject> human = crowd.SpawnItem("Human", {3, 1.25f});
    crowd.Frames();
    state.PauseTiming();
    Destroy(human);
    crowd.Frames();
    state.ResumeTiming();
  }
}
BENCHMARK(SpawnAHuman)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
