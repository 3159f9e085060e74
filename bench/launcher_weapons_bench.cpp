#include <benchmark/benchmark.h>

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
  float degrees;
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
/// projectiles and effects, and pooled effects out of their pools, are left a minute after it stops.
void FireIntoACrowd(benchmark::State& state, const Weapon& weapon) {
  playtest::Playtest game({.start = playtest::Start::Sandbox});
  game.LookAt({20, 5}, 14);
  for (int i = 0; i < kHumans; ++i) game.SpawnItem("Human", {4 + i * 1.2f, 0});
  for (int i = 0; i < kProps; ++i) game.SpawnItem("Crate", {42 + (i % 10) * 1.6f, 0.8f + (i / 10) * 1.6f});
  game.RunFor(2);
  const Ref<PhysicalBehaviour> gun =
      game.SpawnItem(weapon.item, weapon.at)->GetComponent<PhysicalBehaviour>();
  gun->rigidbody->SetType(BodyType::Kinematic);
  gun->object->SetRotation(weapon.degrees);
  game.Frames(2);

  const int frames = static_cast<int>(kFiring * 60);
  double milliseconds = 0;
  for (int frame = 0; frame < frames; ++frame) {
    if (gun) weapon.fire(game, *gun, frame);
    milliseconds += game.Frames().milliseconds;
  }
  // Turrets would go on firing by themselves.
  if (gun) Destroy(gun->object->Root());
  game.RunFor(kSettling);
  for (auto _ : state) game.Frames();
  state.counters["frame_ms"] = milliseconds / frames;
  state.counters["lingering"] = static_cast<double>(Lingering());
}

/// Activated every `frames` frames.
Weapon EveryFew(std::string_view item, Vec2 at, int frames, float degrees = 0) {
  return {item, at, degrees, [frames](playtest::Playtest& game, PhysicalBehaviour& gun, int frame) {
            if (frame % frames == 0) game.Activate(gun.object);
          }};
}
/// Held on the whole time.
Weapon Held(std::string_view item, Vec2 at) {
  return {item, at, 0, [](playtest::Playtest&, PhysicalBehaviour& gun, int frame) {
            if (frame == 0) ActivateByUser(gun);
            ActivateContinuouslyByUser(gun);
          }};
}
/// Left to fire by itself.
Weapon Automatic(std::string_view item, Vec2 at) {
  return {item, at, 0, [](playtest::Playtest&, PhysicalBehaviour&, int) {}};
}

const Weapon kGrenadeLauncher = EveryFew("Grenade launcher", {0, 2}, 20, 15);
const Weapon kCrossbow = EveryFew("Crossbow", {0, 1.2f}, 10);
const Weapon kBoltThrower = Held("Automatic bolt thrower", {0, 1.2f});
const Weapon kRocketLauncher = EveryFew("Rocket launcher", {0, 1.2f}, 20);
const Weapon kShellGun = EveryFew("Shell gun", {0, 1.2f}, 8);
const Weapon kGuidedMissileLauncher = EveryFew("Guided missile launcher", {0, 1.2f}, 30);
const Weapon kShardThrower = EveryFew("Shard thrower", {2, 1.2f}, 15);
const Weapon kTankCannon = EveryFew("Tank cannon", {-1, 1.2f}, 30);
const Weapon kFlamethrower = Held("Flamethrower", {2.5f, 1.2f});
const Weapon kFireExtinguisher = Held("Fire extinguisher", {2.5f, 1});
const Weapon kFreezeGun = EveryFew("Freeze gun", {3, 1.2f}, 10);
const Weapon kHealthGun = EveryFew("Health gun", {3, 1.2f}, 10);
const Weapon kSentryTurret = Automatic("Sentry turret", {0, 0.6f});
const Weapon kCeilingTurret = Automatic("Ceiling turret", {8, 8});
const Weapon kLaserTurret = Automatic("Laser turret", {0, 0.3f});

#define LAUNCHER_BENCH(name) \
  BENCHMARK_CAPTURE(FireIntoACrowd, name, k##name)->Unit(benchmark::kMillisecond)->Iterations(1)

LAUNCHER_BENCH(GrenadeLauncher);
LAUNCHER_BENCH(Crossbow);
LAUNCHER_BENCH(BoltThrower);
LAUNCHER_BENCH(RocketLauncher);
LAUNCHER_BENCH(ShellGun);
LAUNCHER_BENCH(GuidedMissileLauncher);
LAUNCHER_BENCH(ShardThrower);
LAUNCHER_BENCH(TankCannon);
LAUNCHER_BENCH(Flamethrower);
LAUNCHER_BENCH(FireExtinguisher);
LAUNCHER_BENCH(FreezeGun);
LAUNCHER_BENCH(HealthGun);
LAUNCHER_BENCH(SentryTurret);
LAUNCHER_BENCH(CeilingTurret);
LAUNCHER_BENCH(LaserTurret);

}  // namespace
}  // namespace game
