/*
 * Locates a contraption's files below the persistent folder and converts its metadata from and to
 * JSON. A contraption lies either flat, beside the others, or in a folder of its own name. `Parse`
 * takes the stored members, checks the name and derives the paths of the companion files from it
 * and from the metadata file's place, never from the JSON. `ToJsonText` also writes computed
 * values such as `RequiresMods`, which `Parse` ignores.
 */
#include "state/contraptions/contraption.h"

#include <nlohmann/json.hpp>

#include "engine/platform/files.h"
#include "engine/platform/host.h"
#include "engine/reflect/type.h"
#include "engine/render/text/utf8.h"
#include "state/contraptions/contraption_outline.h"
#include "state/contraptions/contraption_serialiser.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

fs::path PathInEitherLayout(std::string_view name, std::string_view extension) {
  const fs::path flat = ContraptionSerialiser::FlatLayoutPath(name, extension);
  // If neither layout exists, the folder path is returned, so a name without files gets the folder
  // layout.
  return fs::exists(flat) ? flat : ContraptionSerialiser::FolderLayoutPath(name, extension);
}

/// A member that is missing or null leaves `value` as it is.
template <class T>
void ReadMember(const Json& json, const char* key, T& value) {
  // A value that cannot be converted, such as a text for a number, makes `get_to` throw, which
  // ends the whole read.
  if (const auto found = json.find(key); found != json.end() && !found->is_null()) found->get_to(value);
}

}  // namespace

namespace ContraptionSerialiser {

fs::path FlatLayoutPath(std::string_view name, std::string_view extension) {
  // The extension is appended exactly as given; no dot is added.
  return host::PersistentFolder() / Path / fmt::format("{}{}", name, extension);
}

fs::path FolderLayoutPath(std::string_view name, std::string_view extension) {
  // The name appears twice: "tank" gives tank/tank plus the extension.
  return host::PersistentFolder() / Path / name / fmt::format("{}{}", name, extension);
}

void CreateFolderFor(std::string_view name) {
  // Creates missing parents too, and a folder that exists already is no error.
  fs::create_directories(host::PersistentFolder() / Path / name);
}

}  // namespace ContraptionSerialiser

fs::path Contraption::GetPath(std::string_view name) { return PathInEitherLayout(name, FileExtension); }
fs::path ContraptionMetaData::GetPath(std::string_view name) {
  return PathInEitherLayout(name, FileExtension);
}

bool RequiredMod::HasWorkshopId() const { return !utf8::IsBlank(WorkshopId); }

ContraptionMetaData ContraptionMetaData::Read(const fs::path& path) { return Parse(ReadFile(path), path); }

ContraptionMetaData ContraptionMetaData::Parse(std::string_view text, const fs::path& path) {
  const Json json = Json::parse(text);
  if (!json.is_object()) throw std::runtime_error("It is not an object");
  ContraptionMetaData data;
  ReadMember(json, "Name", data.Name);
  ReadMember(json, "DisplayName", data.DisplayName);
  ReadMember(json, "Version", data.Version);
  ReadMember(json, "PublishedFileID", data.PublishedFileID);
  // Only a text is taken. Null or another kind leaves the identity unset, where `ReadMember` would
  // throw on the wrong kind.
  if (const auto creator = json.find("CreatorUGCIdentity"); creator != json.end() && creator->is_string())
    data.CreatorUGCIdentity = creator->get<std::string>();
  if (const auto mods = json.find("RequiredMods"); mods != json.end()) {
    // A null list has no elements to visit, so it reads as no required mods.
    for (const Json& entry : *mods) {
      RequiredMod& mod = data.RequiredMods.emplace_back();
      ReadMember(entry, "Name", mod.Name);
      ReadMember(entry, "WorkshopId", mod.WorkshopId);
      ReadMember(entry, "UniqueIdentity", mod.UniqueIdentity);
    }
  }

  // The file may come from a stranger, and these paths are read and deleted.
  if (data.Name.find_first_of("/\0"sv) != data.Name.npos) throw std::runtime_error("Its name is a path");
  // The extension is added to the name as text, since `replace_extension` would cut a name such as
  // "v1.2" down to "v1".
  const auto beside = [&](std::string_view extension) {
    return path.parent_path() / (data.Name + std::string(extension));
  };
  data.PathToMetadata = path;
  data.PathToDataFile = beside(Contraption::FileExtension);
  data.PathToThumbnail = beside(ContraptionSerialiser::ThumbnailExtension);
  data.PathToOutlineFile = beside(ContraptionOutlineSerialiser::OutlineExtension);
  if (utf8::IsBlank(data.DisplayName)) data.DisplayName = data.Name;
  return data;
}

std::string ContraptionMetaData::ToJsonText() const {
  Json mods = Json::array();
  for (const RequiredMod& mod : RequiredMods)
    mods.push_back({{"Name", mod.Name},
                    {"WorkshopId", mod.WorkshopId},
                    {"UniqueIdentity", mod.UniqueIdentity},
                    {"HasWorkshopId", mod.HasWorkshopId()}});
  const Json json = {{"Name", Name},
                     {"DisplayName", DisplayName},
                     {"Version", Version},
                     {"PublishedFileID", PublishedFileID},
                     {"CreatorUGCIdentity", CreatorUGCIdentity ? Json(*CreatorUGCIdentity) : Json()},
                     {"PathToMetadata", PathToMetadata.empty() ? Json() : Json(PathToMetadata.string())},
                     {"RequiredMods", mods},
                     {"IsCurrentVersion", IsCurrentVersion()},
                     {"IsWorkshopItem", IsWorkshopItem()},
                     {"RequiresMods", RequiresMods()}};
  // -1 puts everything on one line. The `replace` handler swaps invalid UTF-8 for the replacement
  // character; the default handler would throw, and one bad byte in a name would then prevent
  // writing.
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

uint64_t ContraptionMetaData::GetSizeOnDisk() const {
  uint64_t total = 0;
  for (const fs::path& file : Files()) {
    std::error_code missing;
    // With an error code, `file_size` does not throw on a missing file but returns the largest
    // possible number, so the size is added only when no error was set.
    if (const uint64_t size = fs::file_size(file, missing); !missing) total += size;
  }
  return total;
}

bool ContraptionMetaData::IsLegacyStructure() const {
  // Asks the disk at each call, and goes by `Name` rather than by `PathToMetadata`.
  return fs::exists(ContraptionSerialiser::FlatLayoutPath(Name, FileExtension));
}

}  // namespace game
