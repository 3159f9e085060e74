/*
 * Wraps `main` in an assembly made inside the program, under the mod's entry point, and adds mod
 * and script to the loader's lists.
 */
#include "support/program_mod.h"

#include "mods/mod_assembly.h"
#include "mods/mod_loader.h"

void AddProgramMod(const std::shared_ptr<game::ModMetaData>& mod, std::function<void()> main) {
  using namespace game;
  auto script = std::make_shared<ModScript>();
  script->LoadedAssembly = ModAssembly::FromProgram(mod->EntryPoint, {{"Main", std::move(main)}});
  ModLoader::LoadedMods().push_back(mod);
  ModLoader::ModScripts().emplace_back(mod, script);
}
