#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/descriptor.h"

namespace engine {

/// Another program, started without a shell. It goes on running when this handle is dropped.
class ChildProcess {
 public:
  struct Options {
    /// A name without a folder is looked for on the PATH.
    std::filesystem::path program;
    std::vector<std::string> arguments;
    std::filesystem::path folder;  // the game's current folder when empty
    bool captureErrors = false;
  };

  /// Throws std::system_error if the program cannot be started.
  explicit ChildProcess(const Options& options);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  /// Nothing while it runs. An end by a signal gives 128 plus the signal's number.
  std::optional<int> ExitCode();
  int Wait();
  void Kill();

  /// The lines of error output that have come since the last call. Does not block.
  std::vector<std::string> TakeErrorLines();

 private:
  void Reap(int flags);

  int id = 0;
  std::optional<int> exitCode;
  Descriptor errors;
  std::string unfinishedLine;
};

/// Hands an address to the desktop's browser. Throws std::exception if it is none, or nothing can open it.
void OpenLink(const std::string& url);
/// Opens a file with its default program, or a folder in the file browser. Throws std::exception.
void OpenPath(const std::filesystem::path& path);

/// When set, is given the link or path in place of the desktop.
std::function<void(const std::string&)>& OpenerStandIn();

}  // namespace engine
