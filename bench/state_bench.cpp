/*
 * Times copying, saving and loading of large groups of objects in a sandbox. SpawnRows lays out
 * the originals, and the paste and load runs hand TimeRebuilding a callback that returns fresh
 * copies, which it removes off the clock. The save run times Serialise alone, over the crowd that
 * PrepareLargeSave has set up.
 */
#include <benchmark/benchmark.h>

#include "playtest/playtest.h"
#include "state/contraptions/contraption_save_point.h"
#include "state/contraptions/contraption_serialiser.h"
#include "state/object_state_converter.h"

namespace game {
namespace {

std::vector<Ref<GameObject>> SpawnRows(playtest::Playtest& game, std::string_view item, int64_t count,
                                       float height) {
  std::vector<Ref<GameObject>> roots;
  roots.reserve(count);
  for (int i = 0; i < count; ++i) {
    // Rows hold 200 items, 1.5 apart both ways: item 201 is in row 1, at x = 1.5 and 1.5 above the
    // given height.
    const int row = i / 200;
    roots.push_back(game.SpawnItem(item, {i % 200 * 1.5f, height + row * 1.5f}));
  }
  game.Frames(2);
  return roots;
}

/// Times `rebuild` and the frame in which its copies start, and then takes them away.
void TimeRebuilding(benchmark::State& state, playtest::Playtest& game, auto rebuild) {
  for (auto _ : state) {
    const std::vector<Ref<GameObject>> copies = rebuild();
    game.Frames();
    state.PauseTiming();
    for (Ref<GameObject> copy : copies) Destroy(copy);
    // This frame runs while the clock is paused, so neither the removal nor the frame after it is
    // counted, and the next pass doesn't start straight after the Destroy calls.
    game.Frames();
    state.ResumeTiming();
  }
}

void CopyAndPasteProps(benchmark::State& state) {
  playtest::Playtest game({.start = playtest::Start::Sandbox});
  const auto props = SpawnRows(game, "Crate", state.range(0), 0.5f);
  TimeRebuilding(state, game, [&] {
    // The inner call turns the props into states and the outer one builds objects from them, so
    // both halves are timed. The copies go to x = -350, clear of the originals, which start at x =
    // 0.
    return ObjectStateConverter::Convert(ObjectStateConverter::Convert(props, {}), {-350, 0});
  });
}
BENCHMARK(CopyAndPasteProps)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(5);

/// 20 people and 200 props.
ContraptionSavePoint& PrepareLargeSave(playtest::Playtest& game) {
  ContraptionSavePoint& point = *ContraptionSavePoint::Main;
  point.NameToSave = "Crowd";
  point.ObjectsToSave = SpawnRows(game, "Crate", 200, 0.5f);
  // The people share the columns of the first 20 crates, so they start above them: person 19 and
  // crate 19 are both at x = 28.5.
  for (Ref<GameObject> person : SpawnRows(game, "Human", 20, 2.2f)) point.ObjectsToSave.push_back(person);
  point.Serialise();
  return point;
}

void SaveALargeContraption(benchmark::State& state) {
  playtest::Playtest game({.start = playtest::Start::Sandbox});
  ContraptionSavePoint& point = PrepareLargeSave(game);
  for (auto _ : state) point.Serialise();
}
BENCHMARK(SaveALargeContraption)->Unit(benchmark::kMillisecond)->Iterations(5);

void LoadALargeContraption(benchmark::State& state) {
  playtest::Playtest game({.start = playtest::Start::Sandbox});
  PrepareLargeSave(game);
  const auto saved = ContraptionSerialiser::GetAllContraptions().at(0);
  TimeRebuilding(state, game, [&] {
    // Loading is inside the callback, so it is timed in each pass along with the rebuilding; the
    // listing of contraptions above is done once, untimed.
    return ObjectStateConverter::Convert(ContraptionSerialiser::LoadContraption(*saved).ObjectStates,
                                         {-350, 0});
  });
}
BENCHMARK(LoadALargeContraption)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace game
