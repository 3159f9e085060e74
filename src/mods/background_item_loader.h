#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/platform/task.h"
#include "engine/render/sprite.h"
#include "mods/mod_script.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class Map;
struct ModMetaData;

/// Once in a run, when its first scene starts: registers the built-in maps, then finds, compiles or reads,
/// and loads the mods one at a time, and runs their "OnLoad". The first one outlasts its scene, and later
/// ones remove themselves. As the program quits, it runs the mods' "OnUnload".
class BackgroundItemLoader : public Component {
 public:
  static inline Ref<BackgroundItemLoader> Instance;

  std::vector<Asset<Map>> BuiltInMaps;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;

  /// Whether this run's pass over the mods is over, so that the mod list is complete.
  static bool HasFinished();

  /// Work for a task: the mod read from the cache, or compiled.
  static Task<ModCompilation> CompileMod(std::shared_ptr<ModMetaData> mod);
  /// The same for the mod list's recompile button, which first takes a cached library whose digest matches.
  static Task<ModCompilation> RecompileMod(std::shared_ptr<ModMetaData> mod);
  /// Runs the task that `action` starts while the overlay shows the name, the text and the picture.
  static Routine DoAsyncTask(std::function<Task<void>()> action, std::string name, std::string description,
                             Asset<Sprite> sprite);
  /// Loads a compiled mod's library, on the main thread; a switched-off mod keeps its bytes until it is
  /// switched on. A failure switches the mod off in memory, with its message.
  static void ProcessModCompilationResult(const ModCompilation& compilation,
                                          const std::shared_ptr<ModMetaData>& mod);

 private:
  Routine Load();
  void RegisterMaps();
};

/// Stands where mods were once started from; the background loader does that now.
class ModInitialisationBehaviour : public Component {};

/// The panel that shows which mod is being read or compiled.
class BackgroundItemLoaderStatusBehaviour : public Component {
 public:
  static inline Ref<BackgroundItemLoaderStatusBehaviour> Instance;

  Asset<Sprite> DefaultThumbnailSprite;
  Ref<Text> TitleMesh;
  Ref<Text> StateMesh;
  Ref<Image> ThumbnailImage;

  void OnCreate() override;
  void OnFrame() override;

  static void Show(std::string name, Asset<Sprite> thumbnail);
  /// Any thread may call it.
  static void SetDisplayState(std::string text);
  static void Hide();
  void SetDisplayData(std::string name, Asset<Sprite> thumbnail);

 private:
  /// Written by the compiling task, read by the main thread: the lock is held only to copy it.
  static inline std::mutex stateLock;
  static inline std::string displayState;
  std::string displayName;
};

}  // namespace game
