/*
 * Measures what a frame of many fires costs without drawing: with nothing emitted, with emission
 * 500 units from the camera, and with a tenth as many fires at the camera's own position. Building
 * the fires and letting them burn for three seconds stays outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include "engine/render/camera.h"
#include "engine/render/particles/particle_system.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "playtest/playtest.h"

namespace engine {
namespace {

/// One frame, not drawn, of `count` fires at `position`; the camera is at the origin.
void Fires(benchmark::State& state, int count, float rate, Vec2 position) {
  playtest::Playtest game;
  CreateObject("Camera")->AddComponent<Camera>();
  int particles = 0;
  std::vector<Ref<GameObject>> fires;
  for (int i = 0; i < count; ++i) {
    fires.push_back(Instantiate(Load<Prefab>("Prefabs/FireParticle"), position));
    fires.back()->GetComponent<ParticleSystem>()->SetRate(rate);
  }
  game.RunFor(3);
  // Counted once, before the timing. The rate was set on one system per fire, but the sum takes in
  // its child systems too.
  for (const Ref<GameObject> fire : fires)
    for (const auto system : fire->GetComponentsInChildren<ParticleSystem>())
      particles += system->ParticleCount();
  state.counters["particles"] = particles;
  for (auto _ : state) game.Frames();
}

BENCHMARK_CAPTURE(Fires, idle_2000, 2000, 0, {})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Fires, unseen_2000, 2000, 15, {500, 0})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Fires, burning_200, 200, 15, {})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
