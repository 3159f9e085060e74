#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

/// What the game knows of the machine it runs on: folders, clock, name, language and hardware.
namespace engine::host {

struct DateTime {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

/// Answers that take the place of the machine's own, for tests and the playtest harness.
struct Overrides {
  std::optional<std::filesystem::path> persistentFolder;
  std::optional<std::filesystem::path> workingFolder;
  /// Stops the clock at this moment, in the time zone UTC.
  std::optional<DateTime> now;
  std::optional<std::string> name;
  std::optional<std::string> locale;
  std::optional<std::string> deviceModel;
};

/// Not to be changed while a task runs.
Overrides& Overridden();

/// The user's own folder for the game, under $XDG_DATA_HOME. It exists.
std::filesystem::path PersistentFolder();
/// What relative paths start from. Always join them to this: it need not be the process's current folder.
std::filesystem::path WorkingFolder();
/// The folder that holds the running program.
std::filesystem::path ProgramFolder();
/// The baked data that the program reads: "data" beside it in a build, or "share/ragmire/data" beside
/// its "bin" folder once installed.
std::filesystem::path DataFolder();

/// Whole seconds since 1970-01-01 UTC.
std::int64_t UnixTime();
DateTime UtcNow();
DateTime LocalNow();

std::string Name();
int ProcessId();

/// The user's language and region, such as "pt_BR" or "zh_TW"; empty when none is set.
std::string Locale();

std::string DeviceModel();
std::string OperatingSystem();
std::string Processor();
int MemoryMegabytes();

/// Hands the memory that the process has freed but still holds back to the system, as is worth doing once a
/// scene is gone. Takes a few milliseconds.
void ReturnFreedMemory();

}  // namespace engine::host
