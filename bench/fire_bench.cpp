#include <benchmark/benchmark.h>

#include <algorithm>

#include "core/physical/physical_behaviour.h"
#include "engine/physics/rigidbody.h"
#include "playtest/playtest.h"

namespace game {
namespace {

/// Whole frames, undrawn, of 100 long planks and large crates that lie still in view, unlit (0) or all on
/// fire (1): the difference is what burning adds, flames, fire maps and the fire sound included.
void BurningObjects(benchmark::State& state) {
  playtest::Playtest game({.start = playtest::Start::Sandbox});
  game.LookAt({0, 6}, 14);
  std::vector<Ref<PhysicalBehaviour>> bodies;
  for (int i = 0; i < 100; ++i) {
    const bool plank = i % 2 == 0;
    const int row = i / 10;
    const Vec2 at{static_cast<float>(i % 10) * 5.5f - 25, 0.9f + static_cast<float>(row) * 1.8f};
    const Ref<PhysicalBehaviour> body =
        game.SpawnItem(plank ? "Long plank" : "Large crate", at)->GetComponent<PhysicalBehaviour>();
    body->rigidbody->SetType(BodyType::Kinematic);
    bodies.push_back(body);
  }
  game.RunFor(1);
  const bool burning = state.range(0) != 0;
  const auto light = [&] {
    for (const Ref<PhysicalBehaviour>& body : bodies)
      if (burning && !body->OnFire()) body->Ignite(true);
  };
  light();
  game.RunFor(3);
  for (auto _ : state) {
    light();
    game.Frames();
  }
  state.counters["burning"] =
      static_cast<double>(std::ranges::count_if(bodies, [](const auto& body) { return body->OnFire(); }));
}
BENCHMARK(BurningObjects)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace game
