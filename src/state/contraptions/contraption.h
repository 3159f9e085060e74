#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/shell/game_version.h"
#include "state/object_state.h"

namespace game {

/// Items that the player has saved together.
struct Contraption {
  std::vector<ObjectState> ObjectStates;
};

/// A mod whose content a contraption uses.
struct RequiredMod {
  std::string Name;
  std::string WorkshopId;
  std::string UniqueIdentity;  // see `ModMetaData::GetUniqueName`
};

/// What the catalog knows of a saved contraption without loading it.
struct ContraptionMetaData {
  std::string Name;
  std::string DisplayName;
  std::string Version;           // of the game that saved it
  uint64_t PublishedFileID = 0;  // 0 for a local save
  std::filesystem::path PathToDataFile;
  std::filesystem::path PathToOutlineFile;
  std::vector<RequiredMod> RequiredMods;

  bool IsCurrentVersion() const { return Version == GameVersion::Version; }
  bool IsWorkshopItem() const { return PublishedFileID != 0; }
  bool RequiresMods() const { return !RequiredMods.empty(); }
  /// In bytes.
  uint64_t GetSizeOnDisk() const { return 0; }
};

}  // namespace game
