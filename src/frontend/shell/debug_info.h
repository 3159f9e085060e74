#pragma once

// What tells which build is running and what happened in it: the version line, the log files and the
// debug report.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "core/prelude.h"

namespace engine {
class LogListener;
class Text;
}  // namespace engine

namespace game {

/// "64" or "32": the width of a pointer in this build, in bits.
std::string_view ProcessBits();

/// Shows the game's and the engine's versions.
class VersionDisplay : public Component {
 public:
  Ref<engine::Text> Text;

  void OnFirstFrame() override;

  static std::string VersionText();
};

/// Copies what the game logs into a file of its own for each scene start, in the folder "Logs", and keeps
/// that folder from growing without end.
class DiskLogger : public Component {
 public:
  /// Older files beyond this many are deleted, the oldest first, before the new one is opened.
  static constexpr size_t KeptLogFiles = 25;

  std::string applicationPath;

  void OnCreate() override;
  void OnDestroy() override;

  /// The level tags by their numbers: 0 error, 1 assert, 2 warning, 3 plain information, 4 exception.
  static std::string_view GetPrefix(int type);
  static int TypeOf(LogLevel level);
  /// One entry as the file holds it. A stack trace follows on its own line, unless it is plain information.
  static std::string FormatEntry(double seconds, int type, std::string_view condition,
                                 std::string_view stackTrace);
  /// Deletes the oldest "*.log" files until `KeptLogFiles` remain; gives how many went.
  static int DeleteOldLogs(const std::filesystem::path& folder);

  std::filesystem::path GetPath() const;
  void LogMessageReceived(std::string_view condition, std::string_view stackTrace, int type);

 private:
  std::ofstream writer;
  std::unique_ptr<engine::LogListener> listener;
  std::thread::id mainThread;
};

/// The button that writes "exported game debug info.md", a report for bug reports, into the working folder.
class ExportGameDebugInfoBehaviour : public Component {
 public:
  static constexpr std::string_view FileName = "exported game debug info.md";

  static std::string GetDebugInfoString();
  void Export();
};

}  // namespace game
