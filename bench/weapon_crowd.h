#pragma once

// The crowd that each weapon is fired into: 30 humans standing in a row and 100 crates stacked behind them.

#include <benchmark/benchmark.h>

#include <functional>
#include <string_view>

#include "core/behaviours/timers.h"
#include "core/physical/physical_behaviour.h"
#include "core/pools/object_pool.h"
#include "engine/physics/rigidbody.h"
#include "interaction/tools/user_activation.h"
#include "playtest/playtest.h"

namespace game::bench {

inline constexpr int kHumans = 30, kProps = 100;
inline constexpr float kFiring = 5, kSettling = 60;  // seconds

/// A weapon held still at the left of the crowd, and what firing it steadily takes in each frame.
struct Weapon {
  std::string_view item;
  Vec2 at;
  float degrees = 0;
  std::function<void(playtest::Playtest&, PhysicalBehaviour&, int frame)> fire;
};

/// Timed objects that have not yet run out, and pooled effects that are still out of their pools.
inline long Lingering() {
  long count = static_cast<long>(FindComponents(TypeOfClass<DeleteAfterTime>()).size());
  for (const Ref<Component>& pool : FindComponents(TypeOfClass<ObjectPoolBehaviour>()))
    count += static_cast<ObjectPoolBehaviour&>(*pool).GetActivePoolSize();
  return count;
}

/// The crowd, then the weapon fired into it for 5 seconds, and then taken away. The counters are the mean
/// frame, outside drawing; how many timed projectiles and effects, and pooled effects out of their pools,
/// are left a minute after it stops; and how many more root objects than before firing are left then, which
/// also counts what has no lifetime and the impact effects that stay in the people's pools.
inline void FireIntoACrowd(benchmark::State& state, const Weapon& weapon) {
  playtest::Playtest game({.start = playtest::Start::Sandbox});
  game.LookAt({20, 5}, 14);
  for (int i = 0; i < kHumans; ++i) game.SpawnItem("Human", {4 + i * 1.2f, 0});
  for (int i = 0; i < kProps; ++i) {
    const int row = i / 10;
    game.SpawnItem("Crate", {42 + (i % 10) * 1.6f, 0.8f + row * 1.6f});
  }
  game.RunFor(2);
  const Ref<PhysicalBehaviour> gun =
      game.SpawnItem(weapon.item, weapon.at)->GetComponent<PhysicalBehaviour>();
  gun->rigidbody->SetType(BodyType::Kinematic);
  gun->object->SetRotation(weapon.degrees);
  game.Frames(2);
  const long before = static_cast<long>(RootObjects().size());

  const int frames = static_cast<int>(kFiring * 60);
  double milliseconds = 0;
  for (int frame = 0; frame < frames; ++frame) {
    if (gun) weapon.fire(game, *gun, frame);
    milliseconds += game.Frames().milliseconds;
  }
  // Turrets would go on firing by themselves, and a laser on burning.
  const bool lasted = static_cast<bool>(gun);
  if (gun) Destroy(gun->object->Root());
  game.RunFor(kSettling);
  for (auto _ : state) game.Frames();
  state.counters["frame_ms"] = milliseconds / frames;
  state.counters["lingering"] = static_cast<double>(Lingering());
  state.counters["left_over"] =
      static_cast<double>(static_cast<long>(RootObjects().size()) - (before - lasted));
}

/// Activated every `frames` frames.
inline Weapon EveryFew(std::string_view item, Vec2 at, int frames, float degrees = 0) {
  return {item, at, degrees, [frames](playtest::Playtest& game, PhysicalBehaviour& gun, int frame) {
            if (frame % frames == 0) game.Activate(gun.object);
          }};
}
/// Held on the whole time.
inline Weapon Held(std::string_view item, Vec2 at) {
  return {item, at, 0, [](playtest::Playtest&, PhysicalBehaviour& gun, int frame) {
            if (frame == 0) ActivateByUser(gun);
            ActivateContinuouslyByUser(gun);
          }};
}
/// Left to fire by itself.
inline Weapon Automatic(std::string_view item, Vec2 at) {
  return {item, at, 0, [](playtest::Playtest&, PhysicalBehaviour&, int) {}};
}

}  // namespace game::bench

/// Registers one weapon's run, FireIntoACrowd/NAME, of the `Weapon` named kNAME, within namespace
/// game::bench.
#define CROWD_BENCH(name) \
  BENCHMARK_CAPTURE(FireIntoACrowd, name, k##name)->Unit(benchmark::kMillisecond)->Iterations(1)
