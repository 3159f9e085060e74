#include <benchmark/benchmark.h>

#include "bodies/liquids/conduits/blood_wire.h"
#include "core/physical/physical_behaviour.h"
#include "engine/render/material.h"
#include "playtest/playtest.h"

namespace game {
namespace {

/// 100 pairs of flasks, a full one and an empty one, joined by conduits until each holds half. The counters
/// are what the conduits, and the sloshing of the 200 part-filled flasks in view, add to a frame outside the
/// solver.
void HundredConduitsAndSloshingFlasks(benchmark::State& state) {
  constexpr int kPairs = 100, kFrames = 300;
  playtest::Playtest game({.start = playtest::Start::Sandbox});
  game.LookAt({0, 3}, 30);
  std::vector<std::pair<Ref<PhysicalBehaviour>, Ref<PhysicalBehaviour>>> pairs;
  for (int i = 0; i < kPairs; ++i) {
    const int row = i / 25;
    const Vec2 at{static_cast<float>(i % 25) * 2 - 25, 0.4f + static_cast<float>(row) * 1.5f};
    pairs.emplace_back(game.SpawnItem("Flask of blood", at)->GetComponent<PhysicalBehaviour>(),
                       game.SpawnItem("Empty flask", at + Vec2(1, 0))->GetComponent<PhysicalBehaviour>());
  }
  for (const auto& [full, empty] : pairs) {
    full->MakeWeightless();
    empty->MakeWeightless();
  }
  const auto measure = [&] {
    game.RunFor(4);
    const playtest::FrameReport report = game.Frames(kFrames);
    return (report.milliseconds - report.solverMilliseconds) / kFrames;
  };
  const float bare = measure();

  for (const auto& [full, empty] : pairs) {
    const Ref<DistanceJoint> joint = full->object->AddComponent<DistanceJoint>();
    joint->SetConnectedBody(empty->rigidbody);
    joint->SetMaxDistanceOnly(true);
    const Ref<BloodWireBehaviour> wire = full->object->AddComponent<BloodWireBehaviour>();
    wire->typedJoint = joint;
    wire->WireMaterial = Load<Material>("Materials/BloodWire");
    wire->WireWidth = 0.07f;
  }
  const float joined = measure();
  for (const Ref<BloodWireBehaviour> wire : FindComponents<BloodWireBehaviour>()) Destroy(wire);
  const float sloshing = measure();
  for (auto _ : state) game.Frames();
  state.counters["conduits_ms"] = joined - sloshing;
  state.counters["sloshing_ms"] = sloshing - bare;
}
BENCHMARK(HundredConduitsAndSloshingFlasks)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
