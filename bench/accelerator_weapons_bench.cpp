#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string_view>

#include "core/behaviours/timers.h"
#include "core/physical/physical_behaviour.h"
#include "core/pools/object_pool.h"
#include "engine/physics/rigidbody.h"
#include "interaction/tools/user_activation.h"
#include "playtest/playtest.h"

namespace game {
namespace {

constexpr int kHumans = 30, kProps = 100;
constexpr float kFiring = 5, kSettling = 60;  // seconds

/// A weapon held still at the left of the crowd, and what firing it steadily takes in each frame.
struct Weapon {
  std::string_view item;
  Vec2 at;
  std::function<void(playtest::Playtest&, PhysicalBehaviour&, int frame)> fire;
};

/// Timed objects that have not yet run out, and pooled effects that are still out of their pools.
long Lingering() {
  long count = static_cast<long>(FindComponents(TypeOfClass<DeleteAfterTime>()).size());
  for (const Ref<Component>& pool : FindComponents(TypeOfClass<ObjectPoolBehaviour>()))
    count += static_cast<ObjectPoolBehaviour&>(*pool).GetActivePoolSize();
  return count;
}

/// 30 humans standing in a row and 100 crates stacked behind them, then the weapon fired into them for 5
/// seconds, and then taken away. The counters are the mean frame, outside drawing, and how many timed
/// projectiles and effects, and pooled bolts out of their pools, are left a minute after it stops.
void FireIntoACrowd(benchmark::State& state, const Weapon& weapon) {
  playtest::Playtest game({.start = playtest::Start::Sandbox});
  game.LookAt({20, 5}, 14);
  for (int i = 0; i < kHumans; ++i) game.SpawnItem("Human", {4 + i * 1.2f, 0});
  for (int i = 0; i < kProps; ++i) game.SpawnItem("Crate", {42 + (i % 10) * 1.6f, 0.8f + (i / 10) * 1.6f});
  game.RunFor(2);
  const Ref<PhysicalBehaviour> gun =
      game.SpawnItem(weapon.item, weapon.at)->GetComponent<PhysicalBehaviour>();
  gun->rigidbody->SetType(BodyType::Kinematic);
  game.Frames(2);

  const int frames = static_cast<int>(kFiring * 60);
  double milliseconds = 0;
  for (int frame = 0; frame < frames; ++frame) {
    if (gun) weapon.fire(game, *gun, frame);
    milliseconds += game.Frames().milliseconds;
  }
  if (gun) Destroy(gun->object->Root());
  game.RunFor(kSettling);
  for (auto _ : state) game.Frames();
  state.counters["frame_ms"] = milliseconds / frames;
  state.counters["lingering"] = static_cast<double>(Lingering());
}

/// Charged for most of a second and let go, again and again, with a full charge now and then.
const Weapon kAcceleratorGun{
    "Accelerator gun", {0, 1.2f}, [](playtest::Playtest&, PhysicalBehaviour& gun, int frame) {
      const int cycle = frame % 180;
      if (cycle < 40 || (cycle >= 60 && cycle < 100) || (frame < 150 && cycle >= 120))
        ActivateContinuouslyByUser(gun);
    }};
const Weapon kWeavingCaster{
    "Weaving caster", {0, 1.2f}, [](playtest::Playtest& game, PhysicalBehaviour& gun, int frame) {
      if (frame % 20 == 0) game.Activate(gun.object);
    }};

BENCHMARK_CAPTURE(FireIntoACrowd, AcceleratorGun, kAcceleratorGun)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(FireIntoACrowd, WeavingCaster, kWeavingCaster)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

/// A nuclear bomb set off among 500 bodies: 20 humans of 14 limbs and 220 crates. The counters are the worst
/// frame, outside drawing, from the blast until its ring has swept out, and the frame of the blast itself.
void NuclearBombAmongBodies(benchmark::State& state) {
  constexpr int kPeople = 20, kCrates = 220, kMeasuredFrames = 300;
  double worst = 0, first = 0;
  int worstFrame = 0;
  for (auto _ : state) {
    playtest::Playtest game({.start = playtest::Start::Sandbox});
    for (int i = 0; i < kPeople; ++i) game.SpawnItem("Human", {-60 + i * 6.f, 0});
    for (int i = 0; i < kCrates; ++i)
      game.SpawnItem("Crate", {-66 + (i % 44) * 3.f, 0.8f + static_cast<float>(i / 44) * 1.6f});
    const Ref<GameObject> bomb = game.SpawnItem("Nuclear bomb", {0, 12});
    game.RunFor(2);
    game.Activate(bomb);
    for (int frame = 0; frame < kMeasuredFrames; ++frame) {
      const double milliseconds = game.Frames().milliseconds;
      if (frame < 2) first = Max(first, milliseconds);
      if (milliseconds > worst) worstFrame = frame;
      worst = Max(worst, milliseconds);
    }
  }
  state.counters["worst_ms"] = worst;
  state.counters["blast_frame_ms"] = first;
  state.counters["worst_frame"] = worstFrame;
}
BENCHMARK(NuclearBombAmongBodies)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
