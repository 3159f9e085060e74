#include <benchmark/benchmark.h>

#include "bodies/active/active_human.h"
#include "bodies/grip/grip_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "playtest/playtest.h"

namespace game {
namespace {

constexpr int kPeople = 40;
constexpr int kMiddle = kPeople / 2;
constexpr float kSpacing = 1.5f;
constexpr int kFrontHand = 11;
constexpr int kFramesInAMinute = 60 * 60;

/// A row of people who all fight, every other one with a pistol in its front hand unless they are to fight
/// with their fists alone.
struct Brawl : playtest::Playtest {
  explicit Brawl(bool unarmed = false) : Playtest({.start = playtest::Start::Sandbox}) {
    for (int i = 0; i < kPeople; ++i)
      people.push_back(
          SpawnItem("Human", {(i - kMiddle) * kSpacing, 1.25f}, i % 2 == 1)->GetComponent<PersonBehaviour>());
    RunFor(1);
    for (int i = 0; i < kPeople && !unarmed; i += 2) {
      GripBehaviour& hand = *people[i]->Limbs[kFrontHand]->GripBehaviour;
      const Ref<GameObject> pistol = SpawnItem("Pistol", hand.GripPoint() + Vec2(0, -0.3f));
      pistol->SetRotation(hand.object->Rotation() - 90);
      Frames();
      hand.PickUpNearestObject();
    }
    for (const Ref<PersonBehaviour>& person : people)
      person->object->GetComponent<ActiveHumanBehaviour>()->Berserk = true;
  }
  int Alive() const {
    int alive = 0;
    for (const Ref<PersonBehaviour>& person : people) alive += person && person->IsAlive();
    return alive;
  }

  std::vector<Ref<PersonBehaviour>> people;
};

/// Five minutes of a brawl of 40, half of them armed: the mean frame in each minute, drawing aside, and how
/// many are still alive at the end of it. With 1 all are unarmed, and most fight to the end.
void AutoAttackBrawl(benchmark::State& state) {
  for (auto _ : state) {
    Brawl brawl(state.range(0) == 1);
    for (int minute = 1; minute <= 5; ++minute) {
      const playtest::FrameReport report = brawl.Frames(kFramesInAMinute);
      state.counters["minute" + std::to_string(minute) + "_ms"] = report.milliseconds / kFramesInAMinute;
      state.counters["minute" + std::to_string(minute) + "_alive"] = brawl.Alive();
      if (minute == 1) state.SetIterationTime(report.milliseconds / 1000);
    }
  }
}
BENCHMARK(AutoAttackBrawl)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The first ten seconds, while all are alive and fighting.
void AutoAttackBrawlStart(benchmark::State& state) {
  for (auto _ : state) {
    Brawl brawl;
    const playtest::FrameReport report = brawl.Frames(600);
    state.counters["frame_ms"] = report.milliseconds / 600;
    state.counters["solver_share"] = report.solverMilliseconds / report.milliseconds;
    state.counters["alive"] = brawl.Alive();
    state.SetIterationTime(report.milliseconds / 1000);
  }
}
BENCHMARK(AutoAttackBrawlStart)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
