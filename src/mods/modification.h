#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "interaction/catalog/spawnable_asset.h"

namespace game {

/// A mod's recipe for a new item: an existing one, changed after it has been spawned.
struct Modification {
  Asset<SpawnableAsset> OriginalItem;
  std::string NameOverride;
  std::string DescriptionOverride;
  std::string NameToOrderByOverride;
  Asset<Category> CategoryOverride;
  Asset<Group> GroupOverride;
  Asset<Sprite> ThumbnailOverride;
  /// Is given the new root.
  std::function<void(Ref<GameObject>)> AfterSpawn;
};

/// Marks a part of a template that modded versions of the item do without.
class RemoveWhenModded : public Component {};

/// What the mods have registered, in order.
class ModificationManager {
 public:
  struct Registration {
    Modification modification;
    std::shared_ptr<ModMetaData> mod;
  };

  static std::vector<Registration>& Modifications() { return Service<State>().modifications; }
  /// Component classes, of which each sandbox gets one instance.
  static std::vector<const TypeInfo*>& BackgroundScripts() { return Service<State>().backgroundScripts; }
  /// Kept for mods that look for them; tools and powers are registered with the tool library.
  static std::vector<const TypeInfo*>& CustomTools() { return Service<State>().customTools; }
  static std::vector<const TypeInfo*>& CustomPowers() { return Service<State>().customPowers; }

  // The mods' entry points, each run with the mod as `ModAPI`'s context. A failure in a mod's code is
  // logged with its name, and the game goes on.

  /// Runs the public static operation of that name in the mod's entry class; false if the mod is
  /// switched off, has no loaded code, lacks the operation or failed in it.
  static bool Invoke(std::string_view entryPoint, const std::shared_ptr<ModMetaData>& mod);
  /// "OnLoad", once in the process until it succeeds. Gives how long it took.
  static std::chrono::duration<double, std::milli> InvokeOnLoad(const std::shared_ptr<ModMetaData>& mod);
  /// "OnUnload", for a mod whose "OnLoad" succeeded.
  static std::chrono::duration<double, std::milli> InvokeOnUnload(const std::shared_ptr<ModMetaData>& mod);
  /// "OnLoad" of every active mod, with a warning, and a dialog unless the player turned it off, when
  /// together they froze the game for long.
  static void InvokeOnLoad();
  /// "Main" of every active mod, after the events and the registrations of the last population are
  /// dropped. The catalog calls it each time it fills its index.
  static void InvokeMain();
  /// "OnUnload" of every active mod, as the program quits.
  static void InvokeOnUnload();

 private:
  struct State {
    std::vector<Registration> modifications;
    std::vector<const TypeInfo*> backgroundScripts;
    std::vector<const TypeInfo*> customTools;
    std::vector<const TypeInfo*> customPowers;
  };
};

}  // namespace game
