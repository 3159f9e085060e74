#pragma once

#include <functional>
#include <memory>
#include <string>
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

  /// Runs the main entry point of every active mod.
  static void InvokeMain() {}

 private:
  struct State {
    std::vector<Registration> modifications;
    std::vector<const TypeInfo*> backgroundScripts;
  };
};

}  // namespace game
