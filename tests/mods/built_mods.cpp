#include "mods/built_mods.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "engine/platform/files.h"
#include "engine/platform/host.h"
#include "engine/platform/process.h"
#include "mods/mod_build_config.h"
#include "support/source_folder.h"

namespace built_mods {
namespace {

namespace fs = std::filesystem;

fs::path Fixtures() { return SourceFolder() / "tests/mods/fixtures"; }

/// Each fixture in a working folder of its own, so that their names cannot clash.
struct Cache {
  engine::TemporaryFolder folder;
  bool built = false;
};

Cache& TheCache() {
  static Cache& cache = *[] {
    auto* made = new Cache;
    made->built = fs::exists(game::modbuild::kCompiler);
    for (const auto& fixture : fs::directory_iterator(Fixtures())) {
      if (!made->built) break;
      const fs::path working = made->folder.Path() / fixture.path().filename();
      fs::create_directories(working / "Mods");
      fs::copy(fixture.path(), working / "Mods" / fixture.path().filename(), fs::copy_options::recursive);
      std::string output;
      if (Build(working, working / "Mods" / fixture.path().filename(), &output) != 0)
        ADD_FAILURE() << "The fixture mod " << fixture.path().filename() << " does not build:\n" << output;
    }
    return made;
  }();
  return cache;
}

}  // namespace

int Build(const fs::path& workingFolder, const fs::path& modFolder, std::string* output) {
  engine::ChildProcess program({.program = engine::host::ProgramFolder() / "ragmire-modbuild",
                                .arguments = {"--working-folder", workingFolder.string(), modFolder.string()},
                                .captureErrors = true});
  // Read as it comes, so that a long list of compiler errors cannot fill the pipe and stall the program.
  std::optional<int> code;
  while (true) {
    code = program.ExitCode();
    for (const std::string& line : program.TakeErrorLines())
      if (output) *output += line + "\n";
    if (code) return *code;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool InstallInto(const fs::path& workingFolder, std::initializer_list<std::string_view> names) {
  Cache& cache = TheCache();
  if (!cache.built) return false;
  for (const std::string_view name : names) {
    const fs::path built = cache.folder.Path() / name;
    for (const char* folder : {"Mods", "CompiledModAssemblies"}) {
      fs::create_directories(workingFolder / folder);
      fs::copy(built / folder, workingFolder / folder,
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
  }
  return true;
}

}  // namespace built_mods
