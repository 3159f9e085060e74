#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frontend/shell/game_version.h"
#include "state/object_state.h"

namespace game {

/// Items that the player has saved together.
struct Contraption {
  static constexpr std::string_view FileExtension = ".dolm";
  /// Of its data file: the flat layout's if there is one, else the one in its own folder.
  static std::filesystem::path GetPath(std::string_view name);

  std::vector<ObjectState> ObjectStates;
};

/// A mod whose content a contraption uses.
struct RequiredMod {
  std::string Name;
  std::string WorkshopId;
  std::string UniqueIdentity;  // see `ModMetaData::GetUniqueName`

  bool HasWorkshopId() const;
};

/// What the catalog knows of a saved contraption without loading it.
struct ContraptionMetaData {
  static constexpr std::string_view FileExtension = ".json";
  static std::filesystem::path GetPath(std::string_view name);
  /// Throws if the file is no such record, or names files outside its folder.
  static ContraptionMetaData Read(const std::filesystem::path& path);
  /// The same for the text of the file at `path`.
  static ContraptionMetaData Parse(std::string_view text, const std::filesystem::path& path);

  std::string Name;
  std::string DisplayName;
  std::string Version;           // of the game that saved it
  uint64_t PublishedFileID = 0;  // 0 for a local save
  std::optional<std::string> CreatorUGCIdentity;
  std::vector<std::string> Tags;
  std::filesystem::path PathToMetadata;
  std::filesystem::path PathToDataFile;
  std::filesystem::path PathToThumbnail;
  std::filesystem::path PathToOutlineFile;
  std::vector<RequiredMod> RequiredMods;

  bool IsCurrentVersion() const { return Version == GameVersion::Version; }
  bool IsWorkshopItem() const { return PublishedFileID != 0; }
  bool RequiresMods() const { return !RequiredMods.empty(); }
  /// In bytes.
  uint64_t GetSizeOnDisk() const;
  /// Older saves lie directly in the store's folder.
  bool IsLegacyStructure() const;
  std::array<std::filesystem::path, 4> Files() const {
    return {PathToMetadata, PathToDataFile, PathToThumbnail, PathToOutlineFile};
  }
  std::string ToJsonText() const;
};

}  // namespace game
