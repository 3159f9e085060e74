#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>

#include "engine/physics/rigidbody.h"
#include "playtest/playtest.h"
#include "weapons/firearms/firearm.h"

namespace game {
namespace {

constexpr int kHumans = 30;
constexpr int kGrenades = 50;
constexpr float kCrowdWidth = 36;
/// The fuse is two seconds, so these end just before the blasts.
constexpr int kFuseFrames = 118;
constexpr int kMeasuredFrames = 180;

/// Ten rifles, fixed one above the other to the left of the origin and aimed at what stands to its right.
class FiringSquad {
 public:
  explicit FiringSquad(playtest::Playtest& game) {
    for (int i = 0; i < 10; ++i) {
      const Ref<GameObject> rifle =
          game.SpawnItem("Assault rifle", {-4, 0.3f + 0.3f * static_cast<float>(i)});
      rifle->SetRotation(-0.7f * static_cast<float>(i));
      rifle->GetComponent<Rigidbody>()->SetType(BodyType::Kinematic);
      rifles.push_back(rifle->GetComponent<FirearmBehaviour>());
    }
  }

  /// Call it in every frame.
  void Fire() {
    for (Ref<FirearmBehaviour> rifle : rifles)
      if (rifle) rifle->ShootContinuous();
  }

 private:
  std::vector<Ref<FirearmBehaviour>> rifles;
};

/// The three seconds from fifty grenades going off at once in a crowd under fire, drawing aside.
void GrenadesInACrowd(benchmark::State& state) {
  double worst = 0;
  for (auto _ : state) {
    playtest::Playtest game({.start = playtest::Start::Sandbox});
    game.LookAt({kCrowdWidth / 2, 4}, 12);
    for (int i = 0; i < kHumans; ++i)
      game.SpawnItem("Human", {kCrowdWidth * static_cast<float>(i) / kHumans, 1.1f});
    for (int i = 0; i < kGrenades; ++i)
      game.Activate(game.SpawnItem("Hand grenade", {kCrowdWidth * static_cast<float>(i) / kGrenades, 2.5f}));
    FiringSquad squad(game);
    game.Frames(kFuseFrames);

    double total = 0;
    for (int frame = 0; frame < kMeasuredFrames; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      squad.Fire();
      game.Frames();
      const double milliseconds =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      total += milliseconds;
      worst = Max(worst, milliseconds);
    }
    state.SetIterationTime(total / kMeasuredFrames / 1000);
  }
  state.counters["worst_ms"] = worst;
}
BENCHMARK(GrenadesInACrowd)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

/// Into the floor. The tenth minute must cost what the first did; run it alone for the memory.
void TenMinutesOfFire(benchmark::State& state) {
  constexpr int kFramesInAMinute = 3600;
  playtest::Playtest game({.start = playtest::Start::Sandbox});
  FiringSquad squad(game);
  for (auto _ : state)
    for (int minute = 1; minute <= 10; ++minute) {
      double total = 0;
      for (int frame = 0; frame < kFramesInAMinute; ++frame) {
        squad.Fire();
        total += game.Frames().milliseconds;
      }
      if (minute != 1 && minute != 10) continue;
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      const std::string when = minute == 1 ? "first" : "tenth";
      state.counters[when + "_frame_ms"] = total / kFramesInAMinute;
      state.counters[when + "_peak_mb"] = static_cast<double>(usage.ru_maxrss) / 1024;
    }
}
BENCHMARK(TenMinutesOfFire)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace game
