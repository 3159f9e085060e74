/*
 * Reports which build is running and records what it logs. The version line and the debug report
 * are assembled as plain text from build, host and mod data. The disk logger prepares its folder,
 * prunes old files, opens a new one and then listens to the log until it is destroyed, turning
 * each main-thread entry into text through `TypeOf` and `FormatEntry`. The export writes its
 * report first and offers to open it only once that has succeeded.
 */
#include "frontend/shell/debug_info.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <system_error>
#include <vector>

#include "core/utils/text.h"
#include "engine/about.h"
#include "engine/platform/files.h"
#include "engine/platform/host.h"
#include "engine/platform/process.h"
#include "engine/reflect/describe.h"
#include "engine/render/text/utf8.h"
#include "engine/ui/text.h"
#include "frontend/localization/localization.h"
#include "frontend/shell/game_version.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/dialogs/notifications.h"
#include "mods/mod_loader.h"

namespace game {

namespace fs = std::filesystem;

std::string_view ProcessBits() { return sizeof(void*) == 8 ? "64" : "32"; }

COMPONENT(VersionDisplay) { type.Authored(FIELDS(Text)); }

std::string VersionDisplay::VersionText() {
  return fmt::format("running game version <b>{} ({} bit)</b>\n{} <b>{}</b>", GameVersion::Version,
                     ProcessBits(), about::kName, about::kVersion);
}

void VersionDisplay::OnFirstFrame() {
  if (Text) Text->SetText(VersionText());
}

COMPONENT(DiskLogger) { type.Runtime(FIELDS(applicationPath)); }

std::string_view DiskLogger::GetPrefix(int type) {
  switch (type) {
    case 0: return "[ERROR]";
    case 1: return "[ASSERT]";
    case 2: return "[WARNING]";
    case 3: return "[LOG]";
    case 4: return "[EXCEPTION]";
    default: return "[UNKNOWN]";
  }
}

int DiskLogger::TypeOf(LogLevel level) {
  switch (level) {
    case LogLevel::Exception: return 4;
    case LogLevel::Error: return 0;
    case LogLevel::Warning: return 2;
    case LogLevel::Info: return 3;
  }
  // Reached only by a value outside the enumerators above, which is then treated as plain
  // information.
  return 3;
}

std::string DiskLogger::FormatEntry(double seconds, int type, std::string_view condition,
                                    std::string_view stackTrace) {
  // Halves go to the even hundredth, as in the default rounding mode.
  const double rounded = std::nearbyint(seconds * 100) / 100;
  // 0.125 seconds becomes 12.5 hundredths, which rounds to 12 and prints as 0.12.
  std::string entry = fmt::format("{:.2f} {} {}", rounded, GetPrefix(type), condition);
  // The trace brings its own line break and another is added after it, so a blank line separates
  // such an entry from the next.
  if (type != 3 && !utf8::IsBlank(stackTrace)) entry += fmt::format("\n\t{}\n", stackTrace);
  entry += '\n';
  return entry;
}

int DiskLogger::DeleteOldLogs(const fs::path& folder) {
  struct Found {
    fs::file_time_type made;
    fs::path path;
  };
  std::vector<Found> logs;
  std::error_code error;
  // If the folder cannot be opened, the error overload yields an empty range and the method
  // returns 0.
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (!entry.is_regular_file(error) || entry.path().extension() != ".log") continue;
    // Linux keeps no creation time that the library can read; a log file is written only while its own
    // scene runs, so the time of its last change orders them the same way. Their names start with the
    // time they were opened, which settles a tie.
    logs.push_back({entry.last_write_time(error), entry.path()});
  }
  if (logs.size() <= KeptLogFiles) return 0;
  std::ranges::sort(logs, [](const Found& a, const Found& b) {
    return a.made != b.made ? a.made < b.made : a.path.filename().string() < b.path.filename().string();
  });
  int deleted = 0;
  size_t remaining = logs.size();
  for (const Found& log : logs) {
    // With 28 logs the three oldest go. A file that cannot be removed does not lower `remaining`,
    // so the next oldest is tried in its place. The new log is opened afterwards, so the folder
    // can hold 26 while a scene runs.
    if (remaining <= KeptLogFiles) break;
    if (fs::remove(log.path, error)) {
      ++deleted;
      --remaining;
    } else {
      LogError("Could not delete old log file {}: {}", log.path.string(), error.message());
    }
  }
  return deleted;
}

fs::path DiskLogger::GetPath() const {
  // Needs `applicationPath`, which `OnCreate` sets before it opens the file.
  return fs::path(applicationPath) / fmt::format("{}-{}.log", host::UnixTime(), CurrentSceneName());
}

void DiskLogger::OnCreate() {
  const fs::path folder = host::PersistentFolder() / "Logs";
  applicationPath = folder.string();
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    fs::create_directories(folder, error);
    if (error) LogError("Could not make the log folder {}: {}", applicationPath, error.message());
  } else {
    LogInfo("{} old log files deleted", DeleteOldLogs(folder));
  }

  // Binary mode keeps line ends as a bare '\n' on every platform. Truncating means that a file of
  // the same name is started afresh.
  writer.open(GetPath(), std::ios::binary | std::ios::trunc);
  if (!writer) LogError("Could not open the log file {}", GetPath().string());

  const host::DateTime now = host::UtcNow();
  LogInfo("Timestamp: {:02}/{:02}/{:04} {:02}:{:02}:{:02}", now.month, now.day, now.year, now.hour,
          now.minute, now.second);
  LogInfo("Current version: {}", GameVersion::Version);

  // Without a file no listener is made, so the game carries on with its log going elsewhere.
  if (!writer) return;
  // Set before the listener exists, because its callback compares against this value.
  mainThread = std::this_thread::get_id();
  listener = std::make_unique<LogListener>([this](LogLevel level, std::string_view text) {
    // The file is the main thread's alone; entries from elsewhere reach only the console.
    if (std::this_thread::get_id() == mainThread) LogMessageReceived(text, {}, TypeOf(level));
  });
}

void DiskLogger::LogMessageReceived(std::string_view condition, std::string_view stackTrace, int type) {
  // Nothing is flushed here: entries reach the disk when the stream's buffer fills or the file is
  // closed.
  writer << FormatEntry(Time::PreciseRealNow(), type, condition, stackTrace);
}

void DiskLogger::OnDestroy() {
  // The listener goes first, since its callback holds `this` and writes to the stream that is
  // closed next.
  listener.reset();
  writer.close();
}

COMPONENT(ExportGameDebugInfoBehaviour) { type.Operations(METHODS(Export)); }

std::string ExportGameDebugInfoBehaviour::GetDebugInfoString() {
  std::string text = "# EXPORTED GAME DEBUG INFO\n";
  text += fmt::format("## Ragmire [v{}] [{} bit]\n", GameVersion::Version, ProcessBits());
  text += "\n## System info\n\n";
  text += fmt::format(" - **OS**: {}\n\n", host::OperatingSystem());
  text += fmt::format(" - **CPU**: {}\n\n", host::Processor());
  text += fmt::format(" - **GPU**: {}\n\n", about::GraphicsDeviceName());
  // A negative memory figure is raised to 0 before the unsigned conversion, which would otherwise
  // make it enormous. Widening comes before the multiplication because 16000 megabytes give
  // 16,000,000,000 bytes, too many for 32 bits.
  text +=
      fmt::format(" - **Memory**: {}\n\n",
                  Utils::GetFormattedByteString(uint64_t(std::max(host::MemoryMegabytes(), 0)) * 1000000));
  text += "\n## All loaded mods\n\n";
  for (const auto& mod : ModLoader::LoadedMods()) {
    text += fmt::format("\t{} v{} for game v{}\n", mod->GetUniqueName(), mod->ModVersion, mod->GameVersion);
    text += fmt::format("\t\tCurrently {}\n", mod->Active ? "ACTIVE" : "inactive");
    if (ModLoader::alreadyInitialisedMods().contains(mod.get())) text += "\t\tHas been initialised\n";
    if (mod->HasErrors) text += "\t\tMalfunctioning\n";
    text += '\n';
  }
  text += '\n';
  return text;
}

void ExportGameDebugInfoBehaviour::Export() {
  fs::path path;
  try {
    // Made absolute so that the dialog shows the full location and `parent_path` names a real
    // folder for the first button.
    path = fs::absolute(host::WorkingFolder() / FileName);
    WriteFile(path, GetDebugInfoString());
  } catch (const std::exception& error) {
    LogWarning("{}", error.what());
    NotificationControllerBehaviour::Show(Translated("Could not save file.") + "\n" + error.what());
    return;
  }
  // The desktop's opener is handed the folder as one argument and no shell sees it, whatever the path holds.
  const auto open = [](const fs::path& target) {
    try {
      OpenPath(target);
    } catch (const std::exception& error) {
      LogWarning("Could not open {}: {}", target.string(), error.what());
    }
  };
  // The buttons run after this method has returned, so their callbacks hold copies of the path and
  // the opener, not references. A failure to open is only logged, as the report is already
  // written.
  const Ref<DialogBox> dialog = DialogBoxManager::Dialog(
      Translated("Exported to") + "\n" + path.string(),
      {{"Show in Explorer", false, [open, folder = path.parent_path()] { open(folder); }},
       {"Open file", false, [open, path] { open(path); }},
       {"Okay", true}});
  dialog->SetHeight(400);
}

}  // namespace game
