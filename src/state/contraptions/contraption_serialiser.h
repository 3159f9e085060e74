#pragma once

#include <memory>
#include <span>
#include <vector>

#include "state/contraptions/contraption.h"

namespace engine {
class Texture;
}

/// The saved contraptions on disk: a folder of four files for each, below the persistent data folder.
namespace game::ContraptionSerialiser {

inline constexpr std::string_view Path = "Contraptions/";
inline constexpr std::string_view ThumbnailExtension = ".png";

std::filesystem::path FolderLayoutPath(std::string_view name, std::string_view extension);
/// Where older versions put their files.
std::filesystem::path FlatLayoutPath(std::string_view name, std::string_view extension);
void CreateFolderFor(std::string_view name);

/// In the order of their paths. Metadata that cannot be read is skipped with a warning.
std::vector<std::shared_ptr<ContraptionMetaData>> GetAllContraptions();

/// These two throw if they fail, and then leave an earlier save of that name loadable.
void SaveContraption(const std::string& name, std::span<const ObjectState> states);
void SaveThumbnail(std::span<const ObjectState> states, const std::string& name);

/// Data that makes no sense is reported, and gives an empty contraption. Throws if it cannot be read at all.
Contraption LoadContraption(const ContraptionMetaData& metadata);
/// A stand-in picture if it cannot be read.
Asset<Texture> LoadThumbnail(const ContraptionMetaData& metadata);

/// Moves a save of the flat layout into a folder of its own.
void ConvertToDirectoryBased(const ContraptionMetaData& metadata);

}  // namespace game::ContraptionSerialiser
