#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

#include "engine/platform/files.h"
#include "engine/platform/host.h"
#include "engine/platform/process.h"
#include "mods/mod_loader.h"
#include "mods/modification.h"
#include "playtest/playtest.h"
#include "support/source_folder.h"

namespace {

namespace fs = std::filesystem;

/// The example mod where there is one, else the smallest of the tests' mods.
fs::path ModSources() {
  const fs::path example = SourceFolder() / "examples/mod";
  return fs::exists(example / "mod.json") ? example : SourceFolder() / "tests/mods/fixtures/hello";
}

/// A working folder with the mod in "Mods", built once.
const fs::path& Working() {
  static engine::TemporaryFolder& folder = *new engine::TemporaryFolder;
  return folder.Path();
}

int BuildMod() {
  const fs::path mod = Working() / "Mods" / ModSources().filename();
  fs::create_directories(mod.parent_path());
  if (!fs::exists(mod)) fs::copy(ModSources(), mod, fs::copy_options::recursive);
  engine::ChildProcess program({.program = engine::host::ProgramFolder() / "ragmire-modbuild",
                                .arguments = {"--working-folder", Working().string(), mod.string()}});
  return program.Wait();
}

/// The build program on the mod, as its author runs it: reading, checking, compiling and linking.
void ModBuild(benchmark::State& state) {
  for (auto _ : state)
    if (BuildMod() != 0) state.SkipWithError("The mod does not build");
}
BENCHMARK(ModBuild)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

/// What the game does with a built mod on its main thread and its worker: finding and reading "mod.json",
/// reading the cached library after checking its digest, loading it, and running "OnLoad" and "Main".
void ModLoad(benchmark::State& state) {
  if (!fs::exists(Working() / "CompiledModAssemblies") && BuildMod() != 0)
    return state.SkipWithError("No mod");
  // In a map, since "Main" registers items, pages and liquids, and with the mod's folder only once the map's
  // own loader has looked through an empty one, so that the mod is loaded here alone.
  playtest::Playtest game({.start = playtest::Start::Sandbox});
  engine::host::Overridden().workingFolder = Working();
  for (auto _ : state) {
    using namespace game;
    const ModLoader::Mod mod =
        ModLoader::LoadModAt(Working() / "Mods" / ModSources().filename() / "mod.json");
    ModCompilation compiled = ModLoader::Compile(mod);
    if (!compiled.result.Success) return state.SkipWithError("The cached library is not up to date");
    ModLoader::ModScripts().emplace_back(mod, compiled.script);
    ModLoader::LoadAssembly(*mod, *compiled.script);
    ModificationManager::InvokeOnLoad(mod);
    ModificationManager::InvokeMain();
  }
}
BENCHMARK(ModLoad)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
