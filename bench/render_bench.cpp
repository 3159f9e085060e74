/*
 * Times a scene of 10,000 moving sprites at two depths. SubmitSprites stops at the filled draw
 * list and moves the crowd with the clock paused, so each pass sorts and culls fresh positions.
 * DrawSprites runs whole drawn frames and takes a screenshot, leaving the crowd where its
 * constructor put it.
 */
#include <benchmark/benchmark.h>

#include "engine/base/service.h"
#include "engine/render/camera.h"
#include "engine/render/draw_queue.h"
#include "engine/render/material.h"
#include "engine/render/post_processing.h"
#include "engine/render/render.h"
#include "engine/render/sprite_renderer.h"
#include "playtest/playtest.h"

namespace engine {
namespace {

constexpr int kSprites = 10000;
// 10,000 sprites in 125 columns make 80 rows. Sprite 9,999 is in column 124, row 79, so it stands
// at (62, 39) before the sway of at most half a unit.
constexpr int kColumns = 125;

/// Sprites of two materials and four sorting orders, all in view, each with a value of its own.
class Crowd {
 public:
  Crowd() {
    camera->orthographicSize = 42;
    const auto sprite = MakeAsset<Sprite>(MakeAsset<Texture>(Pixmap(24, 24, {200, 120, 40, 255})));
    sprite->texture->filter = FilterMode::Point;
    const auto glow = Load<Material>("Materials/Glow");
    for (int i = 0; i < kSprites; ++i) {
      const auto renderer = CreateObject("Sprite")->AddComponent<SpriteRenderer>();
      renderer->sprite = sprite;
      renderer->sortingOrder = i % 4;
      // Two sprites in three get the glow. As 3 and 4 share no factor, every sorting order holds
      // both materials: sprites 0 and 4 have order 0, but only 4 glows.
      if (i % 3 != 0) renderer->material = glow;
      renderers.push_back(renderer);
    }
    Move();
  }

  void Move() {
    phase += 0.01f;
    for (int i = 0; i < kSprites; ++i) {
      SpriteRenderer& renderer = *renderers[i];
      renderer.object->SetPosition(Vec2(i % kColumns - 62, i / kColumns - 40) + std::sin(phase) * 0.5f);
      renderer.object->SetRotation(phase * 90 + i);
      renderer.values.SetFloat(intensity, 1 + std::sin(phase + i));
      // Asking for the matrix here puts the cost of this call in the paused part of SubmitSprites.
      benchmark::DoNotOptimize(renderer.object->Matrix());
    }
  }

  // Must stay the first member: the camera's initialiser below already creates an object, and
  // members are built in the order of their declaration.
  playtest::Playtest game;
  Ref<Camera> camera = CreateObject("Camera")->AddComponent<Camera>();

 private:
  std::vector<Ref<SpriteRenderer>> renderers;
  Symbol intensity{"_GlowIntensity"};
  float phase = 0;
};

/// All that the engine does before the driver takes over: visibility, culling, sorting, the draw list.
void SubmitSprites(benchmark::State& state) {
  Crowd crowd;
  for (auto _ : state) {
    state.PauseTiming();
    crowd.Move();
    state.ResumeTiming();
    render::UpdateVisibility();
    const DrawList& list = Service<DrawQueue>().Fill(crowd.camera->CurrentView(), LayerMask::All());
    state.counters["draw_calls"] = static_cast<double>(list.Batches().size());
  }
}
BENCHMARK(SubmitSprites)->Unit(benchmark::kMillisecond);

/// The whole picture, waited for; with and without post-processing.
void DrawSprites(benchmark::State& state) {
  Crowd crowd;
  if (state.range(0)) crowd.camera->object->AddComponent<PostProcessing>();
  // One drawn frame before the loop keeps the costs of the first drawing out of the timing.
  crowd.game.Frames(1, true);
  for (auto _ : state) {
    crowd.game.Frames(1, true);
    state.counters["draw_calls"] = render::DrawCalls();
    benchmark::DoNotOptimize(render::Screenshot());
  }
}
BENCHMARK(DrawSprites)->ArgName("post")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace engine
