#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/base/concurrent.h"

namespace engine {
class ChildProcess;
}

namespace game {

/// Where the separate compiler program listens, read from its configuration file.
struct CompilerConfig {
  std::string Hostname = "127.0.0.1";
  int32_t Port = 32513;
  /// The compiler is to stop by itself once the game whose process id it was given is gone.
  bool ShutdownWhenGameNotFound = true;
};

/// One compilation request.
struct ModCompileInstructions {
  int32_t ID = 0;
  std::string OutputFileName;
  std::vector<std::string> Paths;
  std::vector<std::string> AssemblyReferenceLocations;
  std::string MainClass;
  bool RejectShadyCode = false;
  std::optional<std::string> InsertSourceB64;
};

enum class CompilationState { Unknown = 0, Success = 1, Error = 2 };

struct CompilerReply {
  int32_t ID = 0;
  CompilationState State = CompilationState::Unknown;
  std::optional<std::string> Message;
  bool Suspicious = false;
};

namespace Constants {
/// Tells the compiler to stop. Nothing in the game sends it.
inline constexpr std::string_view QuitMessage = "quit";
}  // namespace Constants

/// A connection to a compiler.
class IModCompiler {
 public:
  virtual ~IModCompiler() = default;
  CompilerConfig Config;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual CompilerReply RequestCompilationSynchronous(const ModCompileInstructions& instructions) = 0;
};

/// The connection the game has. It sends nothing: every request gets the empty reply at once, so only
/// mods that are already built into the cache load (see `scripts/build-mod`).
class ModCompilerSockets : public IModCompiler {
 public:
  ModCompilerSockets();
  ~ModCompilerSockets() override;

  /// Starts the compiler program, ending first only one that this game started. Throws std::exception if
  /// it cannot be started.
  void Start() override;
  void Stop() override {}
  CompilerReply RequestCompilationSynchronous(const ModCompileInstructions&) override { return {}; }
  /// Logs what the compiler wrote to its error output since the last call.
  void LogErrors();

  std::unique_ptr<engine::ChildProcess> serverProcess;
  /// Replies by request, for a connection that answers later. Never used.
  ConcurrentMap<int32_t, CompilerReply> replies;
  bool IsBusy = false;  // never set
};

/// The game's one compiler connection.
class CompilerClient {
 public:
  static constexpr std::string_view configPath = "vrkModCompiler\\config.json";

  static ModCompilerSockets& compiler() { return Service<ModCompilerSockets>(); }
  static void InitialiseConfig() { compiler().Config = ReadConfig(); }
  /// The defaults, with a warning, if the file is missing or malformed.
  static CompilerConfig ReadConfig();
  static void Start() { compiler().Start(); }
  static void Stop() { compiler().Stop(); }
  static void Dispose() { compiler().Stop(); }
  static CompilerReply RequestCompilationSynchronous(const ModCompileInstructions& instructions) {
    return compiler().RequestCompilationSynchronous(instructions);
  }
};

/// Starts the compiler program when its scene starts, and outlasts the scene.
class CompilerServerBehaviour : public Component {
 public:
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;
};

}  // namespace game
