// Whether a mod's compiled library can be read from the cache, and asking the compiler for one.
#include <thread>

#include "engine/platform/files.h"
#include "mods/background_item_loader.h"
#include "mods/compiler_client.h"
#include "mods/mod_loader.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The pause between two looks at whether the compiler has answered.
constexpr auto kPollInterval = std::chrono::milliseconds(16);

std::vector<std::string> Texts(const std::vector<fs::path>& paths) {
  std::vector<std::string> texts;
  texts.reserve(paths.size());
  for (const fs::path& path : paths) texts.push_back(path.string());
  return texts;
}

// Uses the overload that reports through an error code, so neither a missing file nor a failed
// removal throws. TryCompileMod relies on this in its catch block, from where an exception would
// escape to the caller.
void RemoveIfThere(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

/// The cached library as a script, if both files are there and the digest matches the sources.
std::shared_ptr<ModScript> ReadFromCache(const ModMetaData& mod) {
  // Checks nothing itself: both callers first make sure that CacheMatches holds. If reading
  // throws, they log it and go on to compile.
  BackgroundItemLoaderStatusBehaviour::SetDisplayState("Reading");
  auto script = std::make_shared<ModScript>();
  script->AssemblyData = ReadFile(ModLoader::GetOutputAssemblyPath(mod));
  script->AbsoluteScriptPaths = Texts(ModLoader::GetModSourcePaths(mod));
  script->RelativePath = mod.MetaPath;
  return script;
}

/// Whether the cached files stand for the mod's sources as they are, whatever happened earlier in this run.
bool CacheMatches(const ModMetaData& mod) {
  const fs::path library = ModLoader::GetOutputAssemblyPath(mod);
  const fs::path digestFile = ModLoader::GetAssemblyMetaPath(mod);
  // Both files are needed. A library without its digest cannot be matched to any sources, which is
  // why removing the digest alone is enough to force a new compilation.
  if (!fs::is_regular_file(digestFile) || !fs::is_regular_file(library)) {
    LogInfo(
        "{} recompiled because it had missing files (probably because it was malfunctioning and was not "
        "compiled)",
        mod.Name);
    return false;
  }
  const std::string stored = ReadFile(digestFile);
  std::string current;
  // A digest that cannot be computed counts as a mismatch, so the mod is compiled rather than run
  // from a library that may not fit its sources.
  try {
    current = ModLoader::GetModAssemblyMeta(mod);
  } catch (const std::exception& failure) {
    LogInfo("Failed to compute mod hash for {}: {}", mod.Name, failure.what());
    return false;
  }
  if (stored == current) return true;
  LogInfo("{} recompiled because the hash does not match", mod.Name);
  return false;
}

}  // namespace

std::vector<std::string> ModLoader::assemblyLocations() {
  std::error_code failure;
  // The link names the running executable, which is what the compiler gets as its reference. If it
  // cannot be read, the list still has one entry, an empty string.
  const fs::path program = fs::read_symlink("/proc/self/exe", failure);
  return {program.string()};
}

bool ModLoader::ShouldRecompile(const ModMetaData& mod) {
  // Takes precedence over the cache: a mod marked as failed is compiled again even when its files
  // match.
  if (mod.HasErrors) {
    LogInfo("{} recompiled because it had errors", mod.Name);
    return true;
  }
  return !CacheMatches(mod);
}

ModCompilation ModLoader::Compile(const Mod& mod) {
  if (!ShouldRecompile(*mod)) {
    try {
      // HasErrors needs no update here, since ShouldRecompile would have returned true had it been
      // set.
      return {{true, std::nullopt, false}, ReadFromCache(*mod)};
    } catch (const std::exception& failure) {
      LogError("Failed to read mod assembly meta file: {}", failure.what());
    }
  }
  std::shared_ptr<ModScript> script;
  ModCompilationResult result = TryCompileMod(mod, script);
  mod->HasErrors = !result.Success;
  return {std::move(result), script};
}

// Unlike Compile, this goes by the files alone and ignores HasErrors, so a mod marked as failed
// can recover from a matching cache without the compiler.
ModCompilation ModLoader::Recompile(const Mod& mod) {
  // Stays false if the check throws, which leads to a compilation.
  bool matches = false;
  try {
    matches = CacheMatches(*mod);
  } catch (const std::exception& failure) {
    LogError("Failed to read mod assembly meta file: {}", failure.what());
  }
  if (matches) {
    try {
      // Read before the flag is cleared: if this throws, HasErrors keeps its value and the
      // compilation below decides it.
      ModCompilation cached{{true, std::nullopt, false}, ReadFromCache(*mod)};
      mod->HasErrors = false;
      return cached;
    } catch (const std::exception& failure) {
      LogError("Failed to read mod assembly meta file: {}", failure.what());
    }
  }
  std::shared_ptr<ModScript> script;
  ModCompilationResult result = TryCompileMod(mod, script);
  mod->HasErrors = !result.Success;
  return {std::move(result), script};
}

// Sets `script` whatever the outcome. After a failure it is not null but may hold only the source
// paths, so callers must go by Success. Blocks the calling thread until the compiler has answered.
ModCompilationResult ModLoader::TryCompileMod(const Mod& mod, std::shared_ptr<ModScript>& script) {
  BackgroundItemLoaderStatusBehaviour::SetDisplayState("Preparing");
  script = std::make_shared<ModScript>();
  script->AbsoluteScriptPaths = Texts(GetModSourcePaths(*mod));
  script->RelativePath = mod->MetaLocation;
  const fs::path library = GetOutputAssemblyPath(*mod);
  const fs::path digestFile = GetAssemblyMetaPath(*mod);
  try {
    ModCompileInstructions request;
    request.OutputFileName = library.string();
    // Only sources inside the "Mods" folder: the others count as missing.
    for (const std::string& path : script->AbsoluteScriptPaths)
      if (LiesInModFolder(path)) request.Paths.push_back(path);
    request.AssemblyReferenceLocations = assemblyLocations();
    request.MainClass = mod->EntryPoint;
    // The old library stays until a compiler answers: a request that gets no answer must not cost a mod
    // that was built ahead.
    fs::create_directories(library.parent_path());

    BackgroundItemLoaderStatusBehaviour::SetDisplayState("Sending request");
    // The task gets its own copy of the request. Waiting by polling leaves any failure inside the
    // task until Get is called below.
    Task<CompilerReply> answer([request] { return CompilerClient::RequestCompilationSynchronous(request); });
    while (!answer.IsDone()) std::this_thread::sleep_for(kPollInterval);
    BackgroundItemLoaderStatusBehaviour::SetDisplayState("Reading");
    std::this_thread::sleep_for(kPollInterval);

    CompilerReply reply;
    // An exception here means that no answer came. These returns leave the old library and digest
    // in place, unlike the outer catch, which removes the digest.
    try {
      reply = answer.Get();
    } catch (const std::exception& failure) {
      return {false, std::string(failure.what()), false};
    } catch (...) {
      return {false, "Task faulted without exception thrown", false};
    }
    switch (reply.State) {
      case CompilationState::Success:
        // The library is read before the digest is written, so a digest is not stored for a
        // library that could not be read. If either step throws, the outer catch removes the
        // digest.
        script->AssemblyData = ReadFile(library);
        WriteFile(digestFile, GetModAssemblyMeta(*mod));
        return {true, std::nullopt, false};
      case CompilationState::Error:
        // The compiler rejected the sources, so both files go and the next CacheMatches reports
        // them missing instead of accepting an older build.
        RemoveIfThere(library);
        RemoveIfThere(digestFile);
        return {false, reply.Message, reply.Suspicious};
      default: return {false, "Invalid reply from compiler", reply.Suspicious};
    }
  } catch (const std::exception& failure) {
    // Without its digest the library no longer counts as cached, so a half-finished update is not
    // taken for a good one.
    RemoveIfThere(digestFile);
    return {false, std::string(failure.what()), false};
  }
}

}  // namespace game
