#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "core/physical/physical_behaviour.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particles/particle_system.h"
#include "interaction/tools/user_activation.h"
#include "playtest/playtest.h"

namespace game {
namespace {

constexpr int kHumans = 30;
constexpr int kProps = 100;
constexpr const char* kPropKinds[] = {"Metal block", "Crate", "Brick", "Metal rod"};
constexpr float kCrowdStart = 2;
constexpr float kCrowdWidth = 10;
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 300;
constexpr int kMinuteOfFrames = 3600;

/// Thirty people and a hundred props packed in front of a lightning gun on a stand.
Ref<PhysicalBehaviour> SetUp(playtest::Playtest& game) {
  game.LookAt({kCrowdStart + kCrowdWidth / 2, 3}, 8);
  for (int i = 0; i < kHumans; ++i)
    game.SpawnItem("Human", {kCrowdStart + kCrowdWidth * static_cast<float>(i) / kHumans, 1.1f});
  for (int i = 0; i < kProps; ++i) {
    const int row = i / 25;
    game.SpawnItem(kPropKinds[i % std::size(kPropKinds)],
                   {kCrowdStart + kCrowdWidth * static_cast<float>(i % 25) / 25, 3.5f + 1.2f * row});
  }
  const Ref<GameObject> gun = game.SpawnItem("Lightning gun", {-2, 1.3f});
  gun->GetComponent<Rigidbody>()->SetType(BodyType::Kinematic);
  game.RunFor(3);
  return gun->GetComponent<PhysicalBehaviour>();
}

double TimedFrame(playtest::Playtest& game, const Ref<PhysicalBehaviour>& gun, bool firing) {
  const auto start = std::chrono::steady_clock::now();
  if (firing) ActivateContinuouslyByUser(*gun);
  game.Frames();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// The mean frame, drawing aside, while the gun fires steadily into the crowd, beside the same scene at rest;
/// and what is left playing a minute after it stops.
void LightningGunIntoACrowd(benchmark::State& state) {
  for (auto _ : state) {
    playtest::Playtest game({.start = playtest::Start::Sandbox});
    const Ref<PhysicalBehaviour> gun = SetUp(game);
    double idle = 0;
    for (int frame = 0; frame < kMeasuredFrames; ++frame) idle += TimedFrame(game, gun, false);
    for (int frame = 0; frame < kWarmUpFrames; ++frame) TimedFrame(game, gun, true);
    double firing = 0, worst = 0;
    for (int frame = 0; frame < kMeasuredFrames; ++frame) {
      const double milliseconds = TimedFrame(game, gun, true);
      firing += milliseconds;
      worst = std::max(worst, milliseconds);
    }
    state.SetIterationTime(firing / kMeasuredFrames / 1000);
    state.counters["idle_ms"] = idle / kMeasuredFrames;
    state.counters["worst_ms"] = worst;

    game.Frames(kMinuteOfFrames);
    // The arcs and their glow; the charge that the gun may have picked up shows in effects of the body's own.
    int playing = 0;
    for (const Ref<ParticleSystem>& system :
         gun->object->Find("Arcs")->GetComponentsInChildren<ParticleSystem>(Search::IncludeInactive))
      playing += system->IsAlive();
    int sparks = 0;
    for (const Ref<GameObject>& root : RootObjects()) sparks += root->Name() == "ElectricSpark";
    state.counters["effects_after_a_minute"] = playing + sparks;
  }
}
BENCHMARK(LightningGunIntoACrowd)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
