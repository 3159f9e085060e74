/*
 * Drives the pass over the mods as a routine on the main thread: it registers the maps, finds the
 * metadata files and, for each mod, waits frame by frame for a task before taking in its result.
 * The task writes into a shared ModCompilation that the routine reads after the wait, so the mod
 * lists change on the main thread. Progress flags live in a service, where loaders of later scenes
 * see them too. The status panel is reached through static calls that tolerate there being no
 * panel.
 */
#include "mods/background_item_loader.h"

#include "engine/platform/host.h"
#include "engine/reflect/describe.h"
#include "engine/render/text/utf8.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "interaction/dialogs/notifications.h"
#include "mods/compiler_client.h"
#include "mods/mod_loader.h"
#include "mods/modification.h"
#include "world/maps/map.h"

namespace game {
namespace {

namespace fs = std::filesystem;

struct LoaderProgress {
  bool alreadyStarted = false;
  bool finished = false;
};

/// Every "mod.json" in the "Mods" folder and below, in the order the file system lists them.
std::vector<fs::path> FindMetaFiles(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code failure;
  // The error code overloads end the walk on a missing or unreadable folder instead of throwing,
  // and what was found up to then is still returned.
  for (fs::recursive_directory_iterator entry(folder, failure), end; !failure && entry != end;
       entry.increment(failure)) {
    // The name is compared first, so the file type is asked just for matches; a folder with that
    // name is passed over.
    if (entry->path().filename() == ModLoader::MetaFileName && entry->is_regular_file(failure))
      found.push_back(entry->path());
  }
  if (failure) LogWarning("Cannot look through {}: {}", folder.string(), failure.message());
  return found;
}

}  // namespace

COMPONENT(BackgroundItemLoader) { type.Authored(FIELDS(BuiltInMaps)); }

void BackgroundItemLoader::OnCreate() {
  if (Instance) return Destroy(this);
  Instance = this;
  KeepAcrossScenes(object);
}

void BackgroundItemLoader::OnFirstFrame() {
  // The exchange sets the flag and hands back its old value: the first call gets false and goes
  // on, a later one gets true and returns.
  if (std::exchange(Service<LoaderProgress>().alreadyStarted, true)) return;
  StartRoutine(Load());
}

void BackgroundItemLoader::OnDestroy() {
  // A duplicate that removed itself in OnCreate also comes through here; the comparison keeps it
  // from unloading the first loader's mods.
  if (Instance == Ref(this) && Service<LoaderProgress>().alreadyStarted)
    ModificationManager::InvokeOnUnload();
}

bool BackgroundItemLoader::HasFinished() { return Service<LoaderProgress>().finished; }

void BackgroundItemLoader::RegisterMaps() {
  MapRegistry::Clear();
  for (const Asset<Map>& map : BuiltInMaps) {
    // The try stands inside the loop so that one map that fails to register does not keep out
    // those after it.
    try {
      MapRegistry::Register(map);
    } catch (const std::exception& failure) {
      LogWarning("{}", failure.what());
    }
  }
}

Routine BackgroundItemLoader::Load() {
  RegisterMaps();
  // These lists are emptied before the loop below fills them again, so nothing from before is
  // mixed with this pass.
  ModLoader::alreadyInitialisedMods().clear();
  ModLoader::LoadedMods().clear();
  ModLoader::ModScripts().clear();

  const fs::path folder = ModLoader::ModFolderPath();
  std::error_code failure;
  // A folder that had to be made holds no mods, so the search is skipped. Failing to make it is
  // just logged, and the steps after the loop still run, so the pass still counts as finished.
  if (!fs::is_directory(folder, failure)) {
    fs::create_directories(folder, failure);
    if (failure) LogWarning("Cannot make the folder {}: {}", folder.string(), failure.message());
  } else {
    for (const fs::path& meta : FindMetaFiles(folder)) {
      const std::shared_ptr<ModMetaData> mod = ModLoader::LoadModAt(meta);
      if (!mod) continue;
      // Shared by the task and this routine. If the compilation throws, nothing is assigned and
      // the script stays null, which ProcessModCompilationResult treats as a failure.
      auto result = std::make_shared<ModCompilation>();
      // Made outside the co_await: GCC 12 destroys the captures of a lambda inside one twice.
      std::function<Task<void>()> compile = [mod, result] {
        // CompileMod is called out here, not within the inner task, because it touches the
        // compiler service, which must be made on the main thread.
        Task<ModCompilation> task = CompileMod(mod);
        // The result is the mod's once the task is done, which is when the routine goes on.
        return Task<void>([task, result] { *result = task.Get(); });
      };
      // The next mod waits for this one: the result is read after the task has ended, so it needs
      // no lock.
      co_await DoAsyncTask(std::move(compile), mod->Name, "Processing", ModLoader::GetThumbnail(mod));
      ProcessModCompilationResult(*result, mod);
    }
  }

  // The scene's notifications and dialogs are ready only after its first frame.
  co_await NextFrame();
  // Set before the calls below, so that a listener that asks HasFinished gets true.
  Service<LoaderProgress>().finished = true;
  ModLoader::InvokeModListChange();
  ModificationManager::InvokeOnLoad();
  if (NotificationControllerBehaviour::main)
    NotificationControllerBehaviour::Show(
        "Mod compilation complete, make sure to restart the map to apply activated mods!");
}

Task<ModCompilation> BackgroundItemLoader::CompileMod(std::shared_ptr<ModMetaData> mod) {
  // The task asks the one compiler connection, which as a service is made on the main thread.
  CompilerClient::compiler();
  return Task<ModCompilation>([mod]() -> ModCompilation {
    // A null mod gives an ordinary failed result with a message, not an exception. The captured
    // pointer keeps the metadata alive while the task runs.
    if (!mod) return {{false, "Mod not installed", false}, nullptr};
    return ModLoader::Compile(mod);
  });
}

Task<ModCompilation> BackgroundItemLoader::RecompileMod(std::shared_ptr<ModMetaData> mod) {
  CompilerClient::compiler();
  return Task<ModCompilation>([mod]() -> ModCompilation {
    if (!mod) return {{false, "Mod not installed", false}, nullptr};
    return ModLoader::Recompile(mod);
  });
}

// The parameters are taken by value because the routine outlives the call: references to
// temporaries would dangle after the first wait.
Routine BackgroundItemLoader::DoAsyncTask(std::function<Task<void>()> action, std::string name,
                                          std::string description, Asset<Sprite> sprite) {
  BackgroundItemLoaderStatusBehaviour::Show(name, sprite);
  BackgroundItemLoaderStatusBehaviour::SetDisplayState(description);
  const Task<void> task = action();
  const std::string taskName = name + " " + description;
  LogInfo("Started background loading task: {}", taskName);
  while (!task.IsDone()) co_await NextFrame();
  LogInfo("Finished background loading task: {}", taskName);
  // The task is done, so Get does not block; it passes on an exception from the work. Catching it
  // here lets the waiting routine go on and the panel be hidden.
  try {
    task.Get();
  } catch (const std::exception& failure) {
    LogError("{}", failure.what());
  }
  BackgroundItemLoaderStatusBehaviour::Hide();
}

void BackgroundItemLoader::ProcessModCompilationResult(const ModCompilation& compilation,
                                                       const std::shared_ptr<ModMetaData>& mod) {
  BackgroundItemLoaderStatusBehaviour::Show(mod->Name, ModLoader::GetThumbnail(mod));
  BackgroundItemLoaderStatusBehaviour::SetDisplayState("Processing");
  const ModCompilationResult& result = compilation.result;
  // Success needs the script as well: a result marked successful without one goes to the failure
  // branch.
  if (result.Success && compilation.script) {
    const std::shared_ptr<ModScript>& script = compilation.script;
    // Earlier entries of this mod go first, so a recompile replaces its script instead of adding a
    // second. Mods are matched by pointer, not by name.
    std::erase_if(ModLoader::ModScripts(), [&](const auto& entry) { return entry.first == mod; });
    ModLoader::ModScripts().emplace_back(mod, script);
    mod->Errors.clear();
    // Loading native code runs it, so a switched-off mod keeps its bytes until it is switched on.
    if (mod->Active) {
      BackgroundItemLoaderStatusBehaviour::SetDisplayState("Loading");
      try {
        ModLoader::LoadAssembly(*mod, *script);
      } catch (const std::exception& failure) {
        mod->Active = false;
        mod->HasErrors = true;
        mod->Errors = failure.what();
        mod->SetSuspicious(result.Suspicious);
        LogWarning("Could not load mod assembly {}:\n{}", mod->Name, failure.what());
      }
    }
  } else {
    mod->Active = false;
    mod->SetSuspicious(result.Suspicious);
    // With no message from the compiler, the text is empty.
    mod->Errors = result.Errors.value_or("");
    LogWarning("Could not compile mod {}:\n{}", mod->Name, mod->Errors);
  }
  BackgroundItemLoaderStatusBehaviour::Hide();
}

COMPONENT(ModInitialisationBehaviour) {}

COMPONENT(BackgroundItemLoaderStatusBehaviour) {
  type.Authored(FIELDS(DefaultThumbnailSprite, TitleMesh, StateMesh, ThumbnailImage));
}

void BackgroundItemLoaderStatusBehaviour::OnCreate() {
  // The instance is set before the object goes inactive, so Show can find the panel and switch it
  // on again.
  Instance = this;
  object->SetActive(false);
}

void BackgroundItemLoaderStatusBehaviour::OnFrame() {
  std::string state;
  {
    // The text is copied under the lock and laid out after it, so a task setting a new state is
    // not held up by the display.
    const std::lock_guard lock(stateLock);
    state = displayState;
  }
  if (TitleMesh) TitleMesh->SetText(displayName);
  if (StateMesh) StateMesh->SetText("<color=#ccc>" + state + "</color>");
}

void BackgroundItemLoaderStatusBehaviour::Show(std::string name, Asset<Sprite> thumbnail) {
  if (!Instance) return;
  // The data is set before the panel is switched on, so it does not appear with the previous mod's
  // picture.
  Instance->SetDisplayData(std::move(name), std::move(thumbnail));
  Instance->object->SetActive(true);
}

void BackgroundItemLoaderStatusBehaviour::SetDisplayState(std::string text) {
  // Works without a panel: the text is static and waits for the next OnFrame of one.
  const std::lock_guard lock(stateLock);
  displayState = std::move(text);
}

void BackgroundItemLoaderStatusBehaviour::Hide() {
  if (Instance) Instance->object->SetActive(false);
}

void BackgroundItemLoaderStatusBehaviour::SetDisplayData(std::string name, Asset<Sprite> thumbnail) {
  displayName = utf8::IsBlank(name) ? "<color=magenta>null</color>" : std::move(name);
  if (ThumbnailImage) ThumbnailImage->sprite = thumbnail ? thumbnail : DefaultThumbnailSprite;
}

}  // namespace game
