#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class ModAssembly;

/// The code of one mod: where its sources are, and its compiled library, first as bytes and then loaded.
struct ModScript {
  /// Informational only.
  std::string RelativePath;
  std::vector<std::string> AbsoluteScriptPaths;
  /// The library as read from disk, until it is loaded. A switched-off mod keeps it here, unloaded, since
  /// loading native code already runs it.
  std::optional<std::string> AssemblyData;
  std::shared_ptr<ModAssembly> LoadedAssembly;
};

/// How a compilation, or a read from the cache, went.
struct ModCompilationResult {
  bool Success = false;
  std::optional<std::string> Errors;  // none on success
  bool Suspicious = false;

  ModCompilationResult() = default;
  ModCompilationResult(bool success, std::optional<std::string> errors, bool suspicious)
      : Success(success), Errors(std::move(errors)), Suspicious(suspicious) {}
};

/// A result with the script it produced, if any.
struct ModCompilation {
  ModCompilationResult result;
  std::shared_ptr<ModScript> script;
};

}  // namespace game
