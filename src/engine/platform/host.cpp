#include "engine/platform/host.h"

#include <fmt/format.h>
#include <malloc.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

namespace engine::host {
namespace {

constexpr const char* kFolderName = "ragmire";

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::filesystem::path UserDataFolder() {
  // The base directory standard has a relative path ignored.
  if (std::filesystem::path folder = Environment("XDG_DATA_HOME"); folder.is_absolute()) return folder;
  std::filesystem::path home = Environment("HOME");
  if (const passwd* user = home.empty() ? getpwuid(getuid()) : nullptr) home = user->pw_dir;
  return home / ".local/share";
}

/// The rest of the first line of a system file that starts with `prefix`, without separators and quotes.
std::string SystemValue(const char* file, std::string_view prefix) {
  std::ifstream stream(file);
  for (std::string line; std::getline(stream, line);) {
    if (!line.starts_with(prefix)) continue;
    line.erase(0, line.find_first_not_of(" \t:=\"", prefix.size()));
    line.erase(line.find_last_not_of(" \"") + 1);
    return line;
  }
  return "";
}

utsname Kernel() {
  utsname kernel{};
  uname(&kernel);
  return kernel;
}

DateTime Now(std::tm* (*split)(const std::time_t*, std::tm*)) {
  if (Overridden().now) return *Overridden().now;
  const std::time_t seconds = std::time(nullptr);
  std::tm parts{};
  split(&seconds, &parts);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

}  // namespace

Overrides& Overridden() {
  static Overrides overrides;
  return overrides;
}

std::filesystem::path PersistentFolder() {
  const auto& chosen = Overridden().persistentFolder;
  auto folder = chosen ? *chosen : UserDataFolder() / kFolderName;
  // If this fails, so does the first write, whose caller knows how to report it.
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

std::filesystem::path WorkingFolder() {
  return Overridden().workingFolder ? *Overridden().workingFolder : std::filesystem::current_path();
}

std::filesystem::path ProgramFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::filesystem::path DataFolder() {
  const std::filesystem::path program = ProgramFolder();
  std::error_code ignored;
  if (std::filesystem::is_directory(program / "data", ignored)) return program / "data";
  return program.parent_path() / "share" / kFolderName / "data";
}

std::int64_t UnixTime() {
  const auto& now = Overridden().now;
  if (!now) return std::time(nullptr);
  std::tm parts{.tm_sec = now->second,
                .tm_min = now->minute,
                .tm_hour = now->hour,
                .tm_mday = now->day,
                .tm_mon = now->month - 1,
                .tm_year = now->year - 1900};
  return timegm(&parts);
}

DateTime UtcNow() { return Now(gmtime_r); }
DateTime LocalNow() { return Now(localtime_r); }

std::string Name() { return Overridden().name.value_or(Kernel().nodename); }
int ProcessId() { return getpid(); }

std::string Locale() {
  if (Overridden().locale) return *Overridden().locale;
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string locale = Environment(variable);
    locale = locale.substr(0, locale.find_first_of(":.@"));
    if (!locale.empty()) return locale == "C" || locale == "POSIX" ? "" : locale;
  }
  return "";
}

std::string DeviceModel() {
  if (Overridden().deviceModel) return *Overridden().deviceModel;
  const std::string model = SystemValue("/sys/devices/virtual/dmi/id/product_name", "");
  return model.empty() ? "PC" : model;
}

std::string OperatingSystem() {
  const utsname kernel = Kernel();
  const std::string system = fmt::format("{} {} {}", kernel.sysname, kernel.release, kernel.machine);
  const std::string distribution = SystemValue("/etc/os-release", "PRETTY_NAME");
  return distribution.empty() ? system : fmt::format("{} ({})", distribution, system);
}

std::string Processor() {
  const std::string model = SystemValue("/proc/cpuinfo", "model name");
  return model.empty() ? Kernel().machine : model;
}

int MemoryMegabytes() { return static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20); }

void ReturnFreedMemory() {
#ifdef __GLIBC__
  // The allocator keeps what was freed for later, also in the middle of its heap, where nothing else frees
  // it.
  malloc_trim(0);
#endif
}

}  // namespace engine::host
