#include <benchmark/benchmark.h>

#include "playtest/playtest.h"

namespace game {
namespace {

constexpr const char* kProps[] = {"Plank", "Brick", "Barrel", "Rock", "Metal block", "Foam block"};

/// The busy floor of the vehicle step: props strewn along the hall, with machines at work among them. Each
/// group of machines adds itself here; the frame is then weighed against the time inside Box2D's step.
struct BusyFloor {
  static constexpr int kProps = 300;
  static constexpr int kMagnets = 10;
  static constexpr int kCars = 20;
  static constexpr float kCarSpacing = 9;              // world units between the cars on each side
  static constexpr float kStart = -150, kWidth = 300;  // world units along the floor

  explicit BusyFloor(playtest::Playtest& game) : game(game) {
    for (int i = 0; i < kProps; ++i) {
      const int pair = i / 2;
      game.SpawnItem(game::kProps[i % std::size(game::kProps)],
                     {kStart + pair * kWidth / kProps * 2, 0.6f + i % 2 * 1.2f});
    }
    // Each magnet sits on the floor among the props and draws the metal near it.
    for (int i = 0; i < kMagnets; ++i) {
      const auto magnet = game.SpawnItem("Electromagnet", {kStart + (i + 0.5f) * kWidth / kMagnets, 3});
      game.Frames();
      game.Activate(magnet);
    }
    // The cars drive on the open floor either side, away from the props, so that all of them keep going for
    // as long as it is measured.
    for (int i = 0; i < kCars; ++i) {
      const float side = i % 2 == 0 ? 1 : -1;
      const int pair = i / 2;
      const auto car = game.SpawnItem("Car", {side * (kWidth / 2 + 10 + pair * kCarSpacing), 1.3f}, side < 0);
      game.Frames();
      game.Activate(car);
    }
  }

  playtest::Playtest& game;
};

/// `ratio` is whole frames over the time inside Box2D's step; the target is 3 at most.
void CarsAndMagnetsAmongProps(benchmark::State& state) {
  constexpr int kFrames = 300;
  for (auto _ : state) {
    state.PauseTiming();
    playtest::Playtest game({.start = playtest::Start::Sandbox});
    game.LookAt({0, 5}, 40);
    const BusyFloor floor(game);
    game.RunFor(3);
    state.ResumeTiming();
    const playtest::FrameReport report = game.Frames(kFrames);
    state.counters["frame_ms"] = report.milliseconds / kFrames;
    state.counters["solver_ms"] = report.solverMilliseconds / kFrames;
    state.counters["ratio"] = report.milliseconds / report.solverMilliseconds;
  }
}
BENCHMARK(CarsAndMagnetsAmongProps)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace game
