// When the mods' code runs: their entry points, guarded and timed.
#include <algorithm>
#include <chrono>

#include "frontend/settings/preferences.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/dialogs/ui_sound.h"
#include "mods/mod_api.h"
#include "mods/mod_assembly.h"
#include "mods/mod_loader.h"
#include "mods/modification.h"

namespace game {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

/// Load entry points that together take longer freeze the game noticeably.
constexpr Milliseconds kFreezeWarning{500};
/// One mod that takes longer is named in the dialog, up to four of them.
constexpr Milliseconds kSlowMod{100};
constexpr size_t kSlowModsNamed = 4;
constexpr Vec2 kFreezeDialogSize{900, 470};

// Takes the steady clock, since a change of the system time would distort a difference between two
// readings of the wall clock.
template <class Work>
Milliseconds Timed(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::steady_clock::now() - start;
}

void ShowFreezeDialog(const std::string& message) {
  if (UISoundBehaviour::Main) UISoundBehaviour::Main->Warning();
  // Without a dialog manager the message goes no further; the caller has already logged the
  // freeze.
  if (!DialogBoxManager::Main) return;
  const Ref<DialogBox> dialog =
      DialogBoxManager::Dialog(message, {{"Don't show this again", true,
                                          [] {
                                            UserPreferenceManager::Current().ShowModLoadingFreeze = false;
                                            UserPreferenceManager::Save();
                                          }},
                                         {"OK"}});
  dialog->SetWidth(kFreezeDialogSize.x);
  dialog->SetHeight(kFreezeDialogSize.y);
}

}  // namespace

// Returns true only if the entry point was found and ran to its end. An inactive mod, or one
// without a loaded library, gives false silently, a missing method a warning, and a missing class
// or an exception an error. What the entry point throws is caught here, so one failing mod does
// not stop the loops below.
bool ModificationManager::Invoke(std::string_view entryPoint, const std::shared_ptr<ModMetaData>& mod) {
  if (!mod || !mod->Active) return false;
  const std::shared_ptr<ModScript> script = ModLoader::FindScript(mod);
  if (!script || !script->LoadedAssembly) return false;
  const ModAPI::Context context(mod);
  try {
    const ModAssembly& assembly = *script->LoadedAssembly;
    if (!assembly.HasClass(mod->EntryPoint))
      throw std::runtime_error(fmt::format("The entry class {} cannot be found", mod->EntryPoint));
    const ModAssembly::Operation operation = assembly.FindOperation(mod->EntryPoint, entryPoint);
    if (!operation) {
      LogWarning("No static \"{}\" method found in mod {}.{}", entryPoint, mod->Author, mod->Name);
      return false;
    }
    operation();
    return true;
  } catch (const std::exception& failure) {
    LogError("Error invoking ${}: {}\n{}", entryPoint, mod->Name, failure.what());
  } catch (...) {
    LogError("Error invoking ${}: {}\nan exception that is no std::exception", entryPoint, mod->Name);
  }
  return false;
}

// Returns the time even of a failed call. Only success marks the mod, so one whose OnLoad threw or
// is absent is tried again on the next call, and InvokeOnUnload passes it over.
Milliseconds ModificationManager::InvokeOnLoad(const std::shared_ptr<ModMetaData>& mod) {
  auto& initialised = ModLoader::alreadyInitialisedMods();
  if (!mod || initialised.contains(mod.get())) return {};
  bool succeeded = false;
  const Milliseconds time = Timed([&] { succeeded = Invoke("OnLoad", mod); });
  if (succeeded) {
    initialised.insert(mod.get());
    LogInfo("{} initialised...", mod->Name);
  }
  return time;
}

// The mark goes only when OnUnload succeeds; after that OnLoad may run again. If it fails, the
// mark stays and a later load is skipped.
Milliseconds ModificationManager::InvokeOnUnload(const std::shared_ptr<ModMetaData>& mod) {
  auto& initialised = ModLoader::alreadyInitialisedMods();
  if (!mod || !initialised.contains(mod.get())) return {};
  bool succeeded = false;
  const Milliseconds time = Timed([&] { succeeded = Invoke("OnUnload", mod); });
  if (succeeded) {
    initialised.erase(mod.get());
    LogInfo("{} deinitialised...", mod->Name);
  }
  return time;
}

// Walks a copy of the list, because an OnLoad that added or removed mods would otherwise
// invalidate the iteration.
void ModificationManager::InvokeOnLoad() {
  std::vector<std::pair<std::shared_ptr<ModMetaData>, Milliseconds>> times;
  Milliseconds total{};
  // The list is open to every caller, and may hold an empty place.
  for (const std::shared_ptr<ModMetaData>& mod : std::vector(ModLoader::LoadedMods())) {
    if (!mod || !mod->Active) continue;
    times.emplace_back(mod, InvokeOnLoad(mod));
    total += times.back().second;
  }
  if (total < kFreezeWarning) return;
  LogWarning("Mods caused a {}ms freeze on load...", total.count());
  if (!UserPreferenceManager::Current().ShowModLoadingFreeze) return;

  std::stable_sort(times.begin(), times.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  // With times of 300, 150, 100 and 20 ms, the total of 570 ms passes the limit and the first two
  // mods are named: exactly 100 ms is not yet slow.
  std::erase_if(times, [](const auto& entry) { return entry.second <= kSlowMod; });
  const int shown = RoundToInt(static_cast<float>(total.count()));
  std::string message;
  // Nobody is named when quick mods add up, such as six of 90 ms each to 540 ms.
  if (times.empty()) {
    message = fmt::format(
        "Some mods caused a {}ms freeze!\nConsider disabling some mods for faster load times.", shown);
  } else {
    message = fmt::format(
        "Some mods caused a {}ms freeze!\nConsider disabling these mods for faster load times:\n\n", shown);
    for (size_t i = 0; i < std::min(times.size(), kSlowModsNamed); ++i)
      message += (i ? "\n" : "") + times[i].first->Name;
  }
  ShowFreezeDialog(message);
}

// The lists are emptied before the first Main runs; doing it later would throw away what a mod
// earlier in the loop had registered. Invoke itself passes over null and inactive mods.
void ModificationManager::InvokeMain() {
  ModAPI::ClearEvents();
  BackgroundScripts().clear();
  Modifications().clear();
  for (const std::shared_ptr<ModMetaData>& mod : std::vector(ModLoader::LoadedMods())) Invoke("Main", mod);
}

void ModificationManager::InvokeOnUnload() {
  Milliseconds total{};
  for (const std::shared_ptr<ModMetaData>& mod : std::vector(ModLoader::LoadedMods()))
    if (mod && mod->Active) total += InvokeOnUnload(mod);
  LogInfo("Unloading mods took {} ms", total.count());
}

}  // namespace game
