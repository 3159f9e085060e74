#include <benchmark/benchmark.h>
#include "core/global.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "playtest/playtest.h"
#include "process_memory.h"
#include "world/maps/map.h"
#include "world/maps/map_loader.h"

namespace {

using game::bench::ResidentMegabytes;

/// The same room each time: five people and every fourth item of the catalog, all switched on, run for two
/// seconds, which sets off the explosives and the fires among them.
void FillRoom(playtest::Playtest& game) {
  constexpr int kEvery = 4;
  const auto& items = game::CatalogBehaviour::Main->Spawnables();
  float x = -40;
  for (int person = 0; person < 5; ++person) game.SpawnItem("Human", {x += 2, 1});
  for (size_t i = 0; i < items.size(); i += kEvery) {
    const engine::Ref<engine::GameObject> item = game.SpawnItem(items[i]->name, {x += 1.2f, 2});
    game.Activate(item);
  }
  game.RunFor(2);
}

void SetGrowth(benchmark::State& state, double first, double last) {
  state.counters["first_mb"] = first;
  state.counters["last_mb"] = last;
  state.counters["growth_percent"] = 100 * (last - first) / first;
}

/// Resident memory after the first and the hundredth clearing of the same full room, by the catalog's button.
void HundredRoomClears(benchmark::State& state) {
  constexpr int kClears = 100;
  playtest::Playtest game({.start = playtest::Start::Sandbox});
  game.LookAt({0, 4}, 12);
  double first = 0, last = 0;
  for (auto _ : state) {
    for (int clear = 1; clear <= kClears; ++clear) {
      FillRoom(game);
      const size_t full = game::Global::main->PhysicalObjectsInWorld.size();
      game.Click("Clear scene");
      game.Click("Clear");
      game.Frames(10);
      if (game::Global::main->PhysicalObjectsInWorld.size() * 2 > full)
        return state.SkipWithError("the room was not cleared");
      if (clear == 1) first = ResidentMegabytes();
    }
    last = ResidentMegabytes();
  }
  SetGrowth(state, first, last);
}
BENCHMARK(HundredRoomClears)->Unit(benchmark::kSecond)->Iterations(1);

/// Resident memory after the first and the twentieth change of map, going round all the maps with a full room
/// on each.
void TwentyMapChanges(benchmark::State& state) {
  constexpr int kChanges = 20;
  playtest::Playtest game({.start = playtest::Start::Sandbox});
  const auto& maps = game::MapRegistry::GetAllMaps();
  double first = 0, last = 0;
  for (auto _ : state) {
    for (int change = 1; change <= kChanges; ++change) {
      game.LookAt({0, 4}, 12);
      FillRoom(game);
      game::MapLoaderBehaviour::CurrentMap() = maps[static_cast<size_t>(change) % maps.size()];
      game.OpenScene("Sandbox");
      game.Frames(10);
      if (change == 1) first = ResidentMegabytes();
    }
    last = ResidentMegabytes();
  }
  SetGrowth(state, first, last);
  state.counters["maps"] = static_cast<double>(maps.size());
}
BENCHMARK(TwentyMapChanges)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
