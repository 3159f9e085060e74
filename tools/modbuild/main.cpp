// ragmire-modbuild: builds one mod into the cache of compiled mods, where the game reads it from.
//
//   ragmire-modbuild [--working-folder DIR] FOLDER
//
// FOLDER holds the mod's "mod.json" and lies inside the "Mods" folder of the working folder (the current
// folder unless given). The library and its digest go to "CompiledModAssemblies" there, named as the game
// names them. On failure it prints why, with the compiler's own messages, and exits with 1.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/platform/files.h"
#include "engine/platform/host.h"
#include "engine/platform/process.h"
#include "mods/mod_build_config.h"
#include "mods/mod_loader.h"

namespace fs = std::filesystem;
using namespace game;

namespace {

class Refusal : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

ModMetaData ReadMod(const fs::path& meta) {
  ModMetaData mod = ModMetaData::Parse(engine::ReadFile(meta));
  mod.MetaPath = meta.string();
  mod.MetaLocation = meta.parent_path().string();
  return mod;
}

/// The game finds a mod's sources by the same paths, and counts one outside the "Mods" folder as missing.
void CheckSources(const ModMetaData& mod) {
  if (mod.Scripts.empty()) throw Refusal(mod.Name + " lists no Scripts in its mod.json");
  const std::vector<fs::path> paths = ModLoader::GetModSourcePaths(mod);
  for (size_t i = 0; i < paths.size(); ++i) {
    if (!ModLoader::LiesInModFolder(paths[i]))
      throw Refusal(fmt::format("The script \"{}\" lies outside the Mods folder", mod.Scripts[i]));
    std::error_code failure;
    if (!fs::is_regular_file(paths[i], failure))
      throw Refusal(fmt::format("The script \"{}\" is missing", mod.Scripts[i]));
  }
}

/// Two mods whose names differ only in letters that file names drop would overwrite each other's library.
void CheckNameIsOwn(const ModMetaData& mod, const fs::path& meta) {
  const std::string file = ModLoader::GetOutputAssemblyPath(mod).filename().string();
  std::error_code failure;
  for (fs::recursive_directory_iterator entry(ModLoader::ModFolderPath(), failure), end; entry != end;
       entry.increment(failure)) {
    if (entry->path().filename() != ModLoader::MetaFileName) continue;
    if (fs::equivalent(entry->path(), meta, failure)) continue;
    try {
      const ModMetaData other = ReadMod(entry->path());
      if (ModLoader::GetOutputAssemblyPath(other).filename() == file)
        throw Refusal(fmt::format("{} and {} would share the compiled file \"{}\": give one another name",
                                  meta.parent_path().string(), entry->path().parent_path().string(), file));
    } catch (const Refusal&) {
      throw;
    } catch (const std::exception&) {
      // The game skips an unreadable mod, so it takes no file name.
    }
  }
}

std::vector<std::string> CompilerArguments(const ModMetaData& mod, const fs::path& output) {
  std::vector<std::string> arguments;
  const auto add = [&](std::string_view flag) {
    // The game's own build treats warnings as errors; a mod's author should see them and go on.
    if (flag.empty() || flag == "-D" || flag == "-I" || flag == "-Werror") return;
    arguments.emplace_back(flag);
  };
  for (const char* flag : modbuild::kCompileFlags) add(flag);
  for (const char* flag : modbuild::kLinkFlags) add(flag);
  arguments.insert(arguments.end(), {"-o", output.string()});
  for (const fs::path& source : ModLoader::GetModSourcePaths(mod)) arguments.push_back(source.string());
  return arguments;
}

void Remove(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

int Build(const fs::path& folder) {
  const fs::path meta = fs::absolute(folder / ModLoader::MetaFileName).lexically_normal();
  if (!ModLoader::LiesInModFolder(meta))
    throw Refusal(fmt::format("{} is not inside the Mods folder of {}", folder.string(),
                              engine::host::WorkingFolder().string()));
  if (!fs::is_regular_file(meta)) throw Refusal(fmt::format("{} has no mod.json", folder.string()));
  const ModMetaData mod = ReadMod(meta);
  CheckSources(mod);
  CheckNameIsOwn(mod, meta);

  const fs::path library = ModLoader::GetOutputAssemblyPath(mod);
  const fs::path digest = ModLoader::GetAssemblyMetaPath(mod);
  fs::create_directories(library.parent_path());
  const fs::path building = fs::path(library).concat(".building");
  engine::ChildProcess compiler(
      {.program = modbuild::kCompiler, .arguments = CompilerArguments(mod, building)});
  if (compiler.Wait() != 0) {
    // As when the game's compiler reports an error: the cached files no longer stand for the sources.
    for (const fs::path& path : {building, library, digest}) Remove(path);
    std::fprintf(stderr, "Could not build %s\n", mod.Name.c_str());
    return 1;
  }
  fs::rename(building, library);
  engine::WriteFile(digest, ModLoader::GetModAssemblyMeta(mod));
  std::printf("Built %s into %s\n", mod.Name.c_str(), library.string().c_str());
  return 0;
}

int Usage() {
  std::fprintf(stderr, "usage: ragmire-modbuild [--working-folder DIR] FOLDER\n");
  return 2;
}

}  // namespace

int main(int count, char** arguments) {
  fs::path working = fs::current_path();
  std::optional<fs::path> folder;
  for (int i = 1; i < count; ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--working-folder" && i + 1 < count) {
      working = fs::absolute(arguments[++i]);
    } else if (argument.starts_with("-") || folder) {
      return Usage();
    } else {
      folder = fs::absolute(argument);
    }
  }
  if (!folder) return Usage();
  engine::host::Overridden().workingFolder = working;
  try {
    return Build(*folder);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return 1;
  }
}
