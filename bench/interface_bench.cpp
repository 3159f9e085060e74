/*
 * Measures interface frames with a large catalog open. The scene, its tiles and the pointer are
 * set up once, outside the timed loop; each pass then makes its change, runs a frame and paints.
 */
#include <benchmark/benchmark.h>

#include "engine/render/draw_list.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/interface.h"
#include "engine/ui/layout/grid_layout.h"
#include "playtest/playtest.h"

namespace engine {
namespace {

// Idle has no branch of its own and is the baseline. AllInSight changes only the setup, while
// Scrolling and Filtering act in each timed frame.
enum class Activity { Idle, Scrolling, Filtering, AllInSight };

/// A whole frame with a catalog of 400 buttons open, up to the finished draw list.
void OpenCatalog(benchmark::State& state, Activity activity) {
  playtest::Playtest game({.content = {"test-data"}});
  game.OpenScene("Panel");
  const Ref<ScrollView> grid = FindObject("Grid")->GetComponent<ScrollView>();
  const Ref<GameObject> tiles = grid->content->object;
  for (int i = 0; i < 400; ++i) Instantiate(Load<Prefab>("Tests/Tile"), tiles);
  if (activity == Activity::AllInSight) {
    FindObject("Form")->SetActive(false);
    FindObject("Catalog")->GetComponent<RectTransform>()->SetWidth(1920);
    // Without spacing, 1920 / 56 gives 34 columns, so 400 tiles take 12 rows, 624 high.
    tiles->GetComponent<GridLayout>()->SetCellSize({56, 52});
  }
  game.MoveMouse({100, 400});

  int frame = 0;
  for (auto _ : state) {
    ++frame;
    // The remainder is taken first, so the position climbs from 0 to 0.99 and jumps back every 100
    // frames.
    if (activity == Activity::Scrolling) grid->SetPosition(frame % 100 / 100.f);
    if (activity == Activity::Filtering) tiles->Child(0)->SetActive(frame % 2);
    game.Frames();
    ui::Paint();
  }
  state.counters["draw calls"] = ui::Paint().Batches().size();
}
BENCHMARK_CAPTURE(OpenCatalog, Idle, Activity::Idle)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OpenCatalog, Scrolling, Activity::Scrolling)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OpenCatalog, Filtering, Activity::Filtering)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OpenCatalog, AllInSight, Activity::AllInSight)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
