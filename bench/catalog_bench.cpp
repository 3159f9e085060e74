#include <benchmark/benchmark.h>

#include "engine/ui/interface.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "mods/mod_meta_data.h"
#include "mods/modification.h"
#include "playtest/playtest.h"
#include "support/program_mod.h"

namespace game {
namespace {

constexpr size_t kEntries = 400;

/// The sandbox with a catalog of at least `kEntries` items, all of them listed at once.
struct FullCatalog : playtest::Playtest {
  FullCatalog() : Playtest({.start = playtest::Start::Sandbox}) {
    CatalogBehaviour& catalog = *CatalogBehaviour::Main;
    const auto mod = std::make_shared<ModMetaData>();
    const auto crate = catalog.GetSpawnable("Crate");
    std::vector<Modification> copies;
    for (size_t i = catalog.Spawnables().size(); i < kEntries; ++i) {
      copies.push_back({.OriginalItem = crate,
                        .NameOverride = fmt::format("Crate {}", i),
                        .CategoryOverride = crate->Category,
                        .AfterSpawn = [](Ref<GameObject>) {}});
    }
    AddProgramMod(mod, [mod, copies] {
      for (const Modification& copy : copies) ModificationManager::Modifications().push_back({copy, mod});
    });
    catalog.Populate();
    catalog.CreateItemButtons();
    catalog.SetFilter("");
    MoveMouse({200, 400});
    Frames(5);
  }
};

/// A frame with the pointer over the tiles. It includes building the interface's shapes, but not drawing
/// them.
void CatalogOpen(benchmark::State& state) {
  FullCatalog game;
  for (auto _ : state) {
    game.Frames();
    ui::Paint();
  }
}
BENCHMARK(CatalogOpen)->Unit(benchmark::kMicrosecond);

/// The worst keystrokes: each hides or shows every tile.
void CatalogSearch(benchmark::State& state) {
  FullCatalog game;
  bool matching = true;
  for (auto _ : state) {
    matching = !matching;
    CatalogBehaviour::Main->SetFilter(matching ? "" : "zzz");
    game.Frames();
    ui::Paint();
  }
}
BENCHMARK(CatalogSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace game
