#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/prelude.h"

namespace engine {
class Sprite;
}

namespace game {

class SpawnableAsset;
struct ModMetaData;

/// A page of the catalog. Its name is also its localisation key.
class Category : public Resource {
 public:
  Asset<Sprite> Icon;
  Asset<Sprite> SelectedIcon;  // without one the button keeps its icon
  std::string Description;     // shown for the categories that are not localised
  bool HadPriorName = false;
  std::string PriorName;
};

/// A foldable part of a page. The one named "Default" takes every item that has no other.
class Group : public Resource {
 public:
  std::string Name;
  Asset<game::Category> Category;
  bool VisibleOnStart = false;
};

/// Names the item to use instead of another, for saves and mods made with certain versions of the game.
struct MigrationEvent {
  enum class Condition { OlderThan, OlderThanOrEqualTo, EqualTo, NewerThan, NewerThanOrEqualTo };

  MigrationEvent();
  bool IsApplicable(std::string_view originVersion) const;

  std::string Version;
  Condition VersionCondition = Condition::OlderThan;
  Asset<SpawnableAsset> ToSpawnInstead;
};

/// An item of the catalog, under "SpawnableAssets/". Its name is its key in saved files and in the text
/// table.
class SpawnableAsset : public Resource {
 public:
  std::string Description;    // shown when the text table has none
  std::string NameToOrderBy;  // the name, if empty
  bool VisibleInCatalog = true;
  bool Locked = false;  // listed only once the player has unlocked it
  Asset<game::Category> Category;
  Asset<game::Group> Group;
  Asset<engine::Prefab> Prefab;
  Asset<Sprite> ViewSprite;
  std::shared_ptr<ModMetaData> RelevantModMetadata;
  bool HasPriorName = false;
  std::string PriorName;  // by which old saves and mods know it
  std::vector<MigrationEvent> MigrationEvents;

  void OnLoaded() override;
  bool IsLocked() const { return Locked; }
};

}  // namespace game
