#include "mods/compiler_client.h"

#include <nlohmann/json.hpp>

#include "engine/platform/files.h"
#include "engine/platform/host.h"
#include "engine/platform/process.h"
#include "engine/reflect/describe.h"
#include "mods/mod_loader.h"

namespace game {
namespace {

namespace fs = std::filesystem;

/// The configuration names its path with the other platform's separator.
fs::path Native(std::string_view path) {
  std::string native(path);
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

Ref<CompilerServerBehaviour>& Running() { return Service<Ref<CompilerServerBehaviour>>(); }

}  // namespace

ModCompilerSockets::ModCompilerSockets() = default;
ModCompilerSockets::~ModCompilerSockets() = default;

void ModCompilerSockets::Start() {
  const fs::path folder = fs::absolute(host::WorkingFolder() / ModLoader::ModCompilerWorkingDirectory);
  // At most one compiler: the one this game started last. Others are none of its business.
  if (serverProcess && !serverProcess->ExitCode()) serverProcess->Kill();
  serverProcess.reset();
  serverProcess = std::make_unique<ChildProcess>(
      ChildProcess::Options{.program = folder / ModLoader::RelativeModCompilerPath,
                            .arguments = {std::to_string(host::ProcessId())},
                            .folder = folder,
                            .captureErrors = true});
}

void ModCompilerSockets::LogErrors() {
  if (!serverProcess) return;
  for (const std::string& line : serverProcess->TakeErrorLines())
    LogError("Compiler server encountered an error: {}", line);
}

CompilerConfig CompilerClient::ReadConfig() {
  const fs::path path = host::WorkingFolder() / Native(configPath);
  // No compiler is shipped, and so no configuration: that is no fault.
  if (!fs::exists(path)) {
    LogInfo("Failed to read compiler config: there is no {}", path.string());
    return {};
  }
  try {
    const nlohmann::json json = nlohmann::json::parse(ReadFile(path));
    if (!json.is_object()) throw std::invalid_argument("The compiler's configuration must be a JSON object");
    CompilerConfig config;
    if (json.contains("Hostname")) config.Hostname = json.at("Hostname").get<std::string>();
    if (json.contains("Port")) config.Port = json.at("Port").get<int32_t>();
    if (json.contains("ShutdownWhenGameNotFound"))
      config.ShutdownWhenGameNotFound = json.at("ShutdownWhenGameNotFound").get<bool>();
    return config;
  } catch (const std::exception& failure) {
    LogWarning("Failed to read compiler config: {}", failure.what());
    return {};
  }
}

COMPONENT(CompilerServerBehaviour) {}

void CompilerServerBehaviour::OnCreate() {
  // The first one outlasts its scene; those of later visits to the menu have nothing to do.
  if (Running()) return Destroy(this);
  Running() = this;
  KeepAcrossScenes(object);
  CompilerClient::InitialiseConfig();
  try {
    CompilerClient::Start();
  } catch (const std::exception& failure) {
    // None is shipped: mods come built from the cache.
    LogInfo("The mod compiler could not be started: {}", failure.what());
  }
}

void CompilerServerBehaviour::OnFrame() { CompilerClient::compiler().LogErrors(); }

void CompilerServerBehaviour::OnDestroy() {
  if (Running() == Ref(this)) CompilerClient::Dispose();
}

}  // namespace game
