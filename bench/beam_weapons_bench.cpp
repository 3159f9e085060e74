#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <string_view>

#include "core/physical/physical_behaviour.h"
#include "engine/physics/rigidbody.h"
#include "interaction/tools/user_activation.h"
#include "playtest/playtest.h"
#include "weapons/energy/laser.h"
#include "weapons/energy/raygun.h"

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

/// 30 humans standing in a row and 100 crates stacked behind them, then the weapon fired into them for 5
/// seconds. The counters are the mean frame, outside drawing, and how many more root objects than before
/// firing are left a minute after it stops: projectiles and effects that were never cleared away, and the
/// pooled impact effects of the people, which stay in their pool.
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
  const long before = static_cast<long>(RootObjects().size());

  const int frames = static_cast<int>(kFiring * 60);
  double milliseconds = 0;
  for (int frame = 0; frame < frames && gun; ++frame) {
    weapon.fire(game, *gun, frame);
    milliseconds += game.Frames().milliseconds;
  }
  if (!gun) return state.SkipWithError("the weapon did not last");
  if (const Ref<LaserBehaviour> laser = gun->object->GetComponent<LaserBehaviour>()) {
    laser->Activated = false;
    laser->UpdateActivation();
  }
  game.RunFor(kSettling);
  for (auto _ : state) game.Frames();
  state.counters["frame_ms"] = milliseconds / frames;
  state.counters["left_over"] = static_cast<double>(static_cast<long>(RootObjects().size()) - before);
}

const Weapon kNeedleGun{
    "Needle gun", {0, 1.4f}, 0, [](playtest::Playtest& game, PhysicalBehaviour& gun, int frame) {
      if (frame % 6 == 0) game.Activate(gun.object);
    }};
const Weapon kPhysicsGun{
    "Physics gun", {0, 1}, 0, [](playtest::Playtest&, PhysicalBehaviour& gun, int frame) {
      ActivateContinuouslyByUser(gun);
      gun.object->SetRotation(20 * std::sin(frame * 0.05f));
    }};
const Weapon kWormStaff{
    "Worm staff", {10, 1.2f}, 0, [](playtest::Playtest&, PhysicalBehaviour& gun, int frame) {
      gun.object->SetPosition({4 + std::fmod(frame * 0.05f, 36.f), 1.2f});
    }};
const Weapon kLaser{"Laser", {0, 1.2f}, 0, [](playtest::Playtest& game, PhysicalBehaviour& gun, int frame) {
                      if (frame == 0) game.Activate(gun.object);
                      gun.SetCharge(800);
                      gun.object->SetRotation(10 * std::sin(frame * 0.03f));
                    }};
const Weapon kRaygun{"Raygun", {0, 1.2f}, 0, [](playtest::Playtest& game, PhysicalBehaviour& gun, int frame) {
                       if (!gun.object->GetComponent<RaygunBehaviour>()->activated) game.Activate(gun.object);
                       gun.object->SetRotation(8 * std::sin(frame * 0.02f));
                     }};

BENCHMARK_CAPTURE(FireIntoACrowd, NeedleGun, kNeedleGun)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(FireIntoACrowd, PhysicsGun, kPhysicsGun)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(FireIntoACrowd, WormStaff, kWormStaff)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(FireIntoACrowd, Laser, kLaser)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(FireIntoACrowd, Raygun, kRaygun)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace game
