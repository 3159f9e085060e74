/*
 * Builds fixture mods with the mod build program and hands copies of the results to tests.
 * InstallInto goes through BuildOnce, which copies a fixture's sources into a private folder and
 * runs Build there; the finished folders are then merged into the caller's working folder. A
 * process-wide cache remembers which names were attempted, so later tests pay for a copy and not
 * for a build.
 */
#include "mods/built_mods.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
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

/// Each fixture in a working folder of its own, so that their names cannot clash, built when first asked for.
struct Cache {
  engine::TemporaryFolder folder;
  std::set<std::string, std::less<>> built;
};

Cache& TheCache() {
  // Not destroyed at exit, so the folder stays usable for as long as the process runs.
  static Cache& cache = *new Cache;
  return cache;
}

void BuildOnce(std::string_view name) {
  Cache& cache = TheCache();
  if (cache.built.contains(name)) return;
  // Noted before the build, so a fixture that fails is reported once and not built again for the
  // next test.
  cache.built.emplace(name);
  const fs::path working = cache.folder.Path() / name;
  fs::create_directories(working / "Mods");
  fs::copy(Fixtures() / name, working / "Mods" / name, fs::copy_options::recursive);
  std::string output;
  if (Build(working, working / "Mods" / name, &output) != 0)
    ADD_FAILURE() << "The fixture mod " << name << " does not build:\n" << output;
}

}  // namespace

int Build(const fs::path& workingFolder, const fs::path& modFolder, std::string* output) {
  engine::ChildProcess program({.program = engine::host::ProgramFolder() / "ragmire-modbuild",
                                .arguments = {"--working-folder", workingFolder.string(), modFolder.string()},
                                .captureErrors = true});
  // Read as it comes, so that a long list of compiler errors cannot fill the pipe and stall the program.
  std::optional<int> code;
  while (true) {
    // Asked before the lines are taken: once a code is seen, the read below still collects what
    // was printed last.
    code = program.ExitCode();
    for (const std::string& line : program.TakeErrorLines())
      if (output) *output += line + "\n";
    if (code) return *code;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool InstallInto(const fs::path& workingFolder, std::initializer_list<std::string_view> names) {
  if (!fs::exists(game::modbuild::kCompiler)) return false;
  for (const std::string_view name : names) {
    BuildOnce(name);
    const fs::path built = TheCache().folder.Path() / name;
    for (const char* folder : {"Mods", "CompiledModAssemblies"}) {
      fs::create_directories(workingFolder / folder);
      // Fixtures share these two folders, and installing one again replaces its files where a
      // plain copy would throw.
      fs::copy(built / folder, workingFolder / folder,
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
  }
  return true;
}

}  // namespace built_mods
