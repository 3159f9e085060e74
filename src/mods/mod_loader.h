#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/prelude.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "mods/mod_meta_data.h"
#include "mods/mod_script.h"

namespace game {

class ModAssembly;

/// Knows the installed mods: finds and reads them, keeps their code and thumbnails, switches them on and
/// off, and names their compiled files. Lives for the whole process.
class ModLoader {
 public:
  static constexpr std::string_view ModFolder = "Mods";
  static constexpr std::string_view MetaFileName = "mod.json";
  static constexpr std::string_view CompiledAssemblyFolder = "CompiledModAssemblies";
  static constexpr std::string_view ModCompilerWorkingDirectory = "vrkModCompiler";
  static constexpr std::string_view RelativeModCompilerPath = "VRKModCompiler.exe";
  /// A larger "README.txt" is left out.
  static constexpr size_t kLargestReadme = 5000;  // bytes

  using Mod = std::shared_ptr<ModMetaData>;

  /// In the order they were found.
  static std::vector<Mod>& LoadedMods() { return Service<State>().mods; }
  /// Each mod's code, in the order it was filed.
  static std::vector<std::pair<Mod, std::shared_ptr<ModScript>>>& ModScripts() {
    return Service<State>().scripts;
  }
  /// The mods whose "OnLoad" has run in this process.
  static std::unordered_set<const ModMetaData*>& alreadyInitialisedMods() {
    return Service<State>().initialised;
  }
  /// What a compilation request names as the code that mods build against: the game's own program.
  static std::vector<std::string> assemblyLocations();
  /// After the list of mods, or one mod's state, has changed.
  static Event<>& ModListChanged() { return Service<State>().listChanged; }

  /// Reads the "mod.json" at `path` and adds the mod to `LoadedMods`; null, with the failure logged, if
  /// the file cannot be read.
  static Mod LoadModAt(const std::filesystem::path& path);
  /// `Scripts` joined to the mod's folder, in order, whether they exist or not.
  static std::vector<std::filesystem::path> GetModSourcePaths(const ModMetaData& mod);
  /// Null while there is no thumbnail; a decoded one is kept.
  static Asset<Sprite> GetThumbnail(const Mod& mod);
  /// Throws std::invalid_argument "Texture at PATH cannot be loaded as a PNG" at bytes that are no picture.
  static Asset<Sprite> LoadTexture(const std::filesystem::path& path, FilterMode filter);
  /// Writes "mod.json" and "externalactives". Switching on loads the mod's library, if it has not been,
  /// and runs its "OnLoad" once in the process; a library that is refused leaves the mod off with the reason
  /// in `Errors`, and its files as they were. Throws std::invalid_argument for a mod with no folder.
  static void SetModActive(const Mod& mod, bool active);
  static void UpdateJSON(const ModMetaData& mod);
  static std::shared_ptr<ModAssembly> GetModAssembly(const Mod& mod);
  static Mod GetModMetaFromAssembly(const ModAssembly* assembly);
  /// The mod whose library registered that class, or null for the game's own.
  static Mod GetModMetaFromType(const TypeInfo& type);
  /// The same for a plain C++ class, such as that of a liquid.
  static Mod GetModMetaFromType(const std::type_info& type);
  static std::shared_ptr<ModScript> FindScript(const Mod& mod);
  static void RemoveMod(const Mod& mod);
  /// The checks before a mod goes to the workshop, each refusal told in a dialog. A mod that passes them goes
  /// nowhere, since no workshop service is connected.
  static void UploadMod(const Mod& mod);
  static void InvokeModListChange() { ModListChanged()(); }

  /// Drops every character but ASCII letters and digits, spaces and "-", for names that become files.
  static std::string AlphaNumeric(std::string_view text);

  /// The full "Mods" folder of the working folder.
  static std::filesystem::path ModFolderPath();
  /// Whether `path`, relative to the "Mods" folder or absolute, resolves to something inside it. Paths
  /// that come from a mod's files are read only if they do; others count as missing.
  static bool LiesInModFolder(const std::filesystem::path& path);

  // Compilation and the cache of compiled libraries.

  /// Reads the compiled library if it is up to date, or asks for a compilation. Runs on a worker thread.
  static ModCompilation Compile(const Mod& mod);
  /// Whether the cached library cannot be used: the mod had errors, a file is missing, or the digest
  /// differs. Throws std::exception if the digest file cannot be read.
  static bool ShouldRecompile(const ModMetaData& mod);
  /// The MD5 of each source file that exists (and lies in the "Mods" folder), then of `ModVersion` and of
  /// `GameVersion`.
  static std::string GetModAssemblyMeta(const ModMetaData& mod);
  static std::filesystem::path GetOutputAssemblyPath(const ModMetaData& mod);
  static std::filesystem::path GetAssemblyMetaPath(const ModMetaData& mod);
  static ModCompilationResult TryCompileMod(const Mod& mod, std::shared_ptr<ModScript>& script);
  /// For the mod list's recompile button: the cached library when its digest matches, else a compilation.
  /// The old library is removed only when a compiler reports success or an error.
  static ModCompilation Recompile(const Mod& mod);

  /// Loads a script's library into the game, which registers its classes. Throws std::exception, leaving
  /// the bytes in place, if the library is refused.
  static void LoadAssembly(const ModMetaData& mod, ModScript& script);

 private:
  friend class ModificationManager;

  struct State {
    std::vector<Mod> mods;
    std::vector<std::pair<Mod, std::shared_ptr<ModScript>>> scripts;
    std::unordered_map<const ModMetaData*, Asset<Sprite>> thumbnails;
    std::unordered_set<const ModMetaData*> initialised;
    Event<> listChanged;
  };
};

/// Keeps the file "externalactives", which lists the workshop identities of the active mods for other
/// programs. The game never reads it.
class ModExtraMetadataLoader {
 public:
  static std::filesystem::path Path();
  static std::string Serialise(const std::vector<std::string>& identities);
  static void StoreActive();
  static std::unordered_set<std::string> Deserialise(const std::filesystem::path& path);
};

}  // namespace game
